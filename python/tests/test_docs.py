"""The Python session of docs/python.md runs as written, in a copy of the example, and prints
what it says."""

import contextlib
import io
import os
import re
from pathlib import Path

import pytest

from conftest import copy_example

DOC = Path(os.environ.get("RCQD_DOCS", Path(__file__).parents[2] / "docs")) / "python.md"


def test_the_documented_session_runs_and_prints_what_it_says(scratch):
    pytest.importorskip("distributed", reason="Dask (python3-distributed) is missing")
    pytest.importorskip("matplotlib", reason="matplotlib (python3-matplotlib) is missing")
    blocks = re.findall(r"```python\n(.*?)```", DOC.read_text(), re.S)
    assert len(blocks) == 4
    copy_example(scratch / "school")
    out = io.StringIO()
    session = {}
    with contextlib.redirect_stdout(out):
        for b in blocks:
            exec(compile(b, str(DOC), "exec"), session)
    text = out.getvalue()
    assert "PGA(max) 0.3604 g\n" in text
    assert "Caculation terminated by Shear Failure.\n" in text
    assert "no building file school/nothere.idx\nbldgeval nothere.idx\n" in text
    assert (scratch / "school-pushover.png").stat().st_size > 10000
    df = session["df"]
    assert list(df["status"]) == ["ok"] * 4
    # lighter floors, higher capacity
    assert list(df["PGA_max_g"]) == sorted(df["PGA_max_g"], reverse=True)
