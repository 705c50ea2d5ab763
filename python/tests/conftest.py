"""What the Python module's tests share: a scratch folder of the test's own, copies of the
example building, buildings generated from it, and bldgeval's run on them for reference."""

import os
import re
import shutil
import subprocess
import tempfile
from pathlib import Path

import pytest

# The run's date and time that bldgeval records, fixed for every run of the tests (the workers of a
# cluster inherit it), so that two runs of the same buildings write the same bytes.
os.environ.setdefault("SOURCE_DATE_EPOCH", "1798761600")

EXAMPLE = Path(os.environ.get("RCQD_EXAMPLE", Path(__file__).parents[2] / "examples" / "school"))
BIN = Path(os.environ.get("RCQD_BIN", Path(__file__).parents[2] / "build" / "bin"))


@pytest.fixture
def scratch(monkeypatch):
    """A fresh folder of this test's own, made the working directory; removed after a pass."""
    base = Path(os.environ.get("RCQD_SCRATCH", tempfile.gettempdir()))
    base.mkdir(parents=True, exist_ok=True)
    folder = Path(tempfile.mkdtemp(prefix="rcqd-", dir=base))
    monkeypatch.chdir(folder)
    yield folder
    shutil.rmtree(folder, ignore_errors=True)


def copy_example(to: Path) -> Path:
    """The example school's input files in folder `to` (made); returns `to`."""
    to.parent.mkdir(parents=True, exist_ok=True)
    shutil.copytree(EXAMPLE, to, ignore=shutil.ignore_patterns("README.md"))
    return to


def vary_building(folder: Path, mass_factor: float, strength: int) -> None:
    """Scales the floor masses of the example's building file and sets the concrete strength
    (kgf/cm2) of its columns (the first field of each column's material line)."""
    idx = folder / "school.idx"
    lines = idx.read_text().splitlines(keepends=True)
    for i in range(1, 1 + int(lines[0])):
        f = lines[i].split()
        lines[i] = f" {f[0]}  {float(f[1]) * mass_factor:.1f}  {f[2]}\n"
    idx.write_text("".join(lines))
    for col in folder.glob("*.col"):
        text = col.read_text()
        col.write_text(re.sub(r"(?m)^ 210 ", f" {strength} ", text))


def break_member_file(folder: Path) -> None:
    """A column whose width is no number: the column program stops on that field."""
    col = folder / "S2.col"
    text = col.read_text()
    col.write_text(re.sub(r"(?m)^ 40 50 ", " 4O 50 ", text, count=1))


def generated_buildings(root: Path, count: int) -> list:
    """`count` buildings made from the example, each in its folder rootNN/school, with masses
    from 0.7 to 1.3 times the example's and column concrete from 150 to 270 kgf/cm2."""
    paths = []
    for n in range(count):
        folder = copy_example(root / f"b{n:02d}")
        vary_building(folder, 0.7 + 0.6 * n / max(count - 1, 1), 150 + (n * 37) % 121)
        paths.append(str(folder.relative_to(Path.cwd()) / "school"))
    return paths


def bldgeval(*args, cwd=None):
    """bldgeval's run: its exit status, standard output and standard error."""
    p = subprocess.run([str(BIN / "bldgeval"), *args], cwd=cwd, capture_output=True, text=True)
    return p.returncode, p.stdout, p.stderr
