"""Inventories of buildings: many evaluations, in this process or on a Dask cluster.

``evaluate(paths)`` returns a pandas DataFrame with one row per building, the rows and columns
of bldgeval's summary table (``bldgeval-summary.csv``), in the order given. Given a
``distributed.Client``, the buildings are mapped to the cluster's workers and their results
gathered; the buildings of one folder, or that share a story curve file, go to one task, one
after the other. The samples of a building (``samples=N``, ``--samples N``) are mapped to the
workers in blocks of consecutive samples (by default N / (2 x the workers' threads), rounded up),
gathered in the order of the samples and written by the building's own task, which makes its
deterministic evaluation once: the samples file and the table are those of bldgeval, byte for
byte. A building that stops is a row with status ``error`` and its reason in ``message``;
a task the cluster lost for good (its workers died too often) is such a row too.

The workers read and write the building files where the client names them: they must see the
same file system, at the same paths. A relative path is taken from the client's working
directory; a worker started in another folder is given the absolute path (its table row then
names the building by it).

``python3 -m rcqd.inventory --scheduler ADDRESS [bldgeval's options] BUILDING...`` writes the
same summary table, index page and tally as bldgeval.
"""

from __future__ import annotations

import io
import math
import os
from concurrent.futures import ThreadPoolExecutor
from typing import Any, Callable, Dict, Iterable, List, Optional, Sequence

from .. import _folder_lock, _rcqd, option_args

__all__ = ["evaluate", "evaluate_outcomes", "table_of"]


def _where(building: str, cwd: str) -> str:
    """The building as this process finds it: relative to the client's folder `cwd`."""
    if os.path.isabs(building) or os.getcwd() == cwd:
        return building
    return os.path.join(cwd, building)


def sample_block(building: str, options: List[str], cwd: str, first: int, count: int) -> Any:
    """The rows of samples first ... first + count - 1 of a building (on a worker), in index
    order; None when its inputs cannot be read (its own task then samples it, and says why as
    bldgeval does). Only reads the building's files."""
    try:
        return _rcqd.sample_rows(_where(building, cwd), options, first, count)
    except RuntimeError:
        return None


def block_size(samples: int, threads: int) -> int:
    """The samples of one block: about two blocks of each building per thread of the cluster,
    so that one building's samples spread over every worker while the blocks stay long next to
    the cost of a task."""
    return max(1, math.ceil(samples / (2 * max(1, threads))))


def evaluate_group(
    buildings: Sequence[str],
    options: List[str],
    cwd: str,
    keep_console: bool = False,
    threads: int = 1,
    sampled: Optional[Sequence[Optional[Sequence[Any]]]] = None,
) -> List[bytes]:
    """Evaluates buildings of one folder one after the other (on a worker) with bldgeval's
    option arguments `options`, their samples `threads` at a time; bldgeval's outcome of each,
    as bytes. Never raises for a building that stops. `sampled`: for each building the blocks
    of its samples (from :func:`sample_block`, in order), written instead of sampling here; a
    building with a block of None, or None, is sampled here."""
    outcomes = []
    for i, b in enumerate(buildings):
        blocks = None if sampled is None else sampled[i]
        rows = None
        if blocks is not None and all(block is not None for block in blocks):
            rows = [r for block in blocks for r in block]
        where = _where(b, cwd)
        with _folder_lock(where):
            outcomes.append(_rcqd.evaluate_outcome(where, options, keep_console, threads, rows))
    return outcomes


def _lost(building: str, why: str, options: List[str]) -> bytes:
    return _rcqd.lost_outcome(building, why, options)


def _reason(e: BaseException) -> str:
    """Why a task was lost, in one line: the exception's kind and its first line."""
    lines = str(e).strip().splitlines()
    return type(e).__name__ + (": " + lines[0].strip() if lines else "")


def _groups(paths: Sequence[str]) -> List[List[int]]:
    """The buildings that must not be evaluated side by side, together: those that share a key
    (their folder, a story curve file they name), directly or through others, as bldgeval's
    batch keeps them. Each group in the order given, the groups in the order of their first
    building."""
    parent = list(range(len(paths)))

    def root(i: int) -> int:
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    first: Dict[str, int] = {}
    for i, p in enumerate(paths):
        for key in _rcqd.building_keys(p):
            if key in first:
                parent[root(i)] = root(first[key])
            else:
                first[key] = i
    groups: Dict[int, List[int]] = {}
    for i in range(len(paths)):
        groups.setdefault(root(i), []).append(i)
    return sorted(groups.values(), key=lambda g: g[0])


def evaluate_outcomes(
    paths: Iterable[str],
    client: Any = None,
    *,
    jobs: Optional[int] = None,
    ready: Optional[Callable[[int, bytes], None]] = None,
    args: Optional[List[str]] = None,
    keep_console: bool = False,
    block: Optional[int] = None,
    **options: Any,
) -> List[bytes]:
    """bldgeval's outcome of every building (as bytes), in the order given.

    With `client` (a ``distributed.Client``) on its workers, otherwise in threads of this
    process, `jobs` at a time (default: the processors). `ready(i, outcome)` is called in the
    order of the buildings, as soon as building i and every one before it are done. The
    options are those of :func:`rcqd.evaluate`, or `args`, bldgeval's own option arguments.
    On a cluster each building's samples are evaluated `block` at a time in tasks of their own
    (default: :func:`block_size` of the samples and the cluster's threads).
    """
    paths = [os.fspath(p) for p in paths]
    opts = option_args(**options) if args is None else list(args)
    cwd = os.getcwd()
    groups = _groups(paths)
    outcomes: List[Optional[bytes]] = [None] * len(paths)
    shown = 0

    def done(group: List[int], results: List[bytes]) -> None:
        nonlocal shown
        for i, o in zip(group, results):
            outcomes[i] = o
        while shown < len(paths) and outcomes[shown] is not None:
            if ready is not None:
                ready(shown, outcomes[shown])
            shown += 1

    def lost(group: List[int], why: str) -> List[bytes]:
        return [_lost(paths[i], why, opts) for i in group]

    if client is None:
        jobs = jobs or os.cpu_count() or 1
        # the samples of a building share the threads the buildings leave free, as in bldgeval
        threads = max(1, jobs // max(1, min(jobs, len(groups))))
        with ThreadPoolExecutor(max_workers=jobs) as pool:
            futures = [
                (
                    g,
                    pool.submit(
                        evaluate_group, [paths[i] for i in g], opts, cwd, keep_console, threads
                    ),
                )
                for g in groups
            ]
            for g, f in futures:
                try:
                    done(g, f.result())
                except Exception as e:  # memory, or the module failing under the evaluation
                    done(g, lost(g, f"the evaluation was lost: {_reason(e)}"))
    else:
        from distributed import as_completed

        samples = _rcqd.evaluation_options(opts)["samples"]
        if samples > 0 and block is None:
            block = block_size(samples, sum(client.nthreads().values()))

        def blocks(path: str) -> List[Any]:
            return [
                client.submit(
                    sample_block, path, opts, cwd, first, min(block, samples - first), pure=False
                )
                for first in range(0, samples, block)
            ]

        futures = {}
        for g in groups:
            sampled = [blocks(paths[i]) for i in g] if samples > 0 else None
            f = client.submit(
                evaluate_group,
                [paths[i] for i in g],
                opts,
                cwd,
                keep_console,
                1,
                sampled,
                pure=False,
            )
            futures[f] = g
        for f in as_completed(list(futures)):
            g = futures[f]
            try:
                done(g, f.result())
            except Exception as e:  # the cluster gave the task up (KilledWorker, cancelled)
                done(g, lost(g, f"the evaluation was lost on the cluster: {_reason(e)}"))
    return [o for o in outcomes if o is not None]


def table_of(outcomes: Sequence[bytes], sampled: bool = False):
    """The DataFrame of bldgeval's summary table for the outcomes: its columns (with `sampled`
    those of the samples too), one row each."""
    import pandas as pd

    text = _rcqd.csv_heading(sampled) + "".join(_rcqd.outcome_fields(o)["row"] for o in outcomes)
    return pd.read_csv(io.StringIO(text), keep_default_na=False, na_values=[""])


def evaluate(paths: Iterable[str], client: Any = None, **options: Any):
    """Evaluates every building of `paths` and returns a pandas DataFrame with the rows of
    bldgeval's summary table, in the order given.

    Args:
        paths: the buildings, each as bldgeval takes it (NAME, NAME.idx, or its folder).
        client: a ``distributed.Client``: the buildings are evaluated on its workers. None: in
            threads of this process.
        **options: those of :func:`rcqd.evaluate` (``biaxial``, ``demand``, ``samples``,
            ``seed``, ``write_files``, ``plots``, ``report``, ``strict``, ``options``),
            ``jobs`` (threads of this process, without a client) and ``block`` (the samples of
            one task, with a client; default :func:`block_size`).

    A building that stops is a row with status ``error`` and bldgeval's message.
    """
    return table_of(evaluate_outcomes(paths, client, **options), options.get("samples", 0) > 0)
