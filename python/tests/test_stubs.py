"""The type stubs of the package say what the module has: mypy's stubtest compares every stub
(names, arguments, defaults, the Result's fields) with the module as it is imported."""

import os
import subprocess
import sys
from pathlib import Path

import pytest

import rcqd


def test_stubs_match_the_module(tmp_path):
    pytest.importorskip("mypy.stubtest", reason="mypy (python3-mypy) is missing")
    config = tmp_path / "mypy.ini"
    # numpy's and pandas' own typing is not what is checked here
    config.write_text("[mypy]\nignore_missing_imports = True\ncache_dir = " + str(tmp_path) + "\n")
    package = str(Path(rcqd.__file__).parents[1])
    env = dict(os.environ, MYPYPATH=package)
    p = subprocess.run(
        [sys.executable, "-m", "mypy.stubtest", "--mypy-config-file", str(config), "rcqd"],
        cwd=tmp_path, env=env, capture_output=True, text=True)
    assert p.returncode == 0, p.stdout + p.stderr
    # the package and its submodules, the C++ side's among them
    assert "no issues found in 4 modules" in p.stdout
