"""python3 -m rcqd.inventory [--scheduler ADDRESS] [bldgeval's options] BUILDING...

Evaluates the buildings on the workers of the Dask scheduler at ADDRESS (without --scheduler,
in threads of this process) and writes what bldgeval writes for them: each building's summary
and its lines on standard error, in the order given, then the summary table, the index page and
the tally. The exit status is bldgeval's (0, 1 a building stopped or a file could not be written,
2 a wrong command line).
"""

from __future__ import annotations

import sys
from typing import List, Optional

from .. import _rcqd
from . import evaluate_outcomes

PROGRAM = "python3 -m rcqd.inventory"


def _write(stream, text: str) -> None:
    stream.write(text)
    stream.flush()


def main(argv: Optional[List[str]] = None) -> int:
    args = sys.argv[1:] if argv is None else list(argv)
    try:
        cmd = _rcqd.parse_inventory_command(args)
    except ValueError as e:
        _write(
            sys.stderr,
            f"{PROGRAM}: {e}\nUsage: {PROGRAM} [OPTION]... BUILDING...\n"
            f"Try '{PROGRAM} --help' for more information.\n",
        )
        return 2
    if "help" in cmd or "version" in cmd:
        _write(sys.stdout, cmd.get("help") or cmd["version"] + "\n")
        return 0
    client = None
    if cmd["scheduler"]:
        try:
            from distributed import Client
        except ImportError:
            _write(sys.stderr, f"{PROGRAM}: --scheduler needs Dask (python3-distributed)\n")
            return 1
        try:
            client = Client(cmd["scheduler"], timeout="30s")
        except Exception as e:
            _write(sys.stderr, f"{PROGRAM}: cannot connect to the scheduler {cmd['scheduler']}: {e}\n")
            return 1

    def show(_: int, outcome: bytes) -> None:
        o = _rcqd.outcome_fields(outcome)
        _write(sys.stdout, o["console"])
        _write(sys.stderr, o["errors"])
        _write(sys.stdout, o["summary"])

    try:
        outcomes = evaluate_outcomes(
            cmd["buildings"],
            client,
            jobs=cmd["jobs"],
            ready=show,
            args=cmd["options"],
            keep_console=cmd["verbose"],
        )
    finally:
        if client is not None:
            client.close()
    return _rcqd.finish_inventory(args, outcomes)


if __name__ == "__main__":
    sys.exit(main())
