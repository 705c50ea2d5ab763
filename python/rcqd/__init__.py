"""Seismic capacity (PGA) of existing low-rise RC buildings, from Python.

``rcqd.evaluate(building)`` runs the whole chain of the suite for one building, as the
``bldgeval`` program does (the member programs, the story summation and the building program,
in this process), and returns a :class:`Result` with what it found: PGA(max), the closing
reason, the first failure, the floor and story tables, the roof pushover curve and the
capacity spectrum. ``rcqd.inventory.evaluate(paths)`` evaluates many buildings, on a Dask
cluster when given a ``distributed.Client``, into a pandas DataFrame with the rows of
bldgeval's summary table.

The evaluation runs in C++ with the GIL released: threads evaluate buildings side by side. The
buildings of one folder (which may share story files) are evaluated one after the other: a
thread waits for another's evaluation in the same folder.
"""

from __future__ import annotations

import os
import threading
from dataclasses import dataclass, field
from typing import Any, Dict, List, Optional, Sequence

import numpy as np

from . import _rcqd

__all__ = ["evaluate", "Result", "EvaluationError", "option_args", "__version__"]

__version__: str = _rcqd.__version__  # the suite's version, as the programs' --version prints it


class EvaluationError(RuntimeError):
    """A building whose evaluation stopped.

    ``str(error)`` is bldgeval's line for it: which program stopped on which file and the
    program's message (its file, line and field, and the system's reason where there is one).

    Attributes:
        building: the building as located (folder and base name).
        program: the program that stopped ("colqd", "bldgpga"; "bldgeval" when the building could
            not be located).
        file: the file it stopped on, inside the building's folder.
        message: the program's message alone.
        result: the :class:`Result` of the stopped evaluation (its warnings, the removed files).
    """

    def __init__(self, result: "Result"):
        super().__init__(result.stop)
        self.building = result.building
        self.program = result.failed_program
        self.file = result.failed_file
        self.message = result.message
        self.result = result


# Columns of the roof curve, as the result file NAME.rpd has them, one array each.
_ROOF_COLUMNS = ("disp_mm", "Q_kN", "SD_mm", "SA_g", "T_s", "C", "damping_percent", "CD", "PGA_g")


@dataclass(frozen=True)
class Result:
    """What the evaluation of one building found.

    The numbers are those the programs computed (32-bit values as Python floats); the result
    files in the building's folder hold them as printed. ``roof_curve`` maps each column of the
    result file (``disp_mm``, ``Q_kN``, ``SD_mm``, ``SA_g``, ``T_s``, ``C``,
    ``damping_percent``, ``CD``, ``PGA_g``) to a numpy array, one value per roof curve point;
    ``capacity_spectrum`` is its ``SD_mm`` and ``SA_g``; ``demand_spectrum`` the demand reduced
    for the damping at PGA(max) (``T_s``, ``SD_mm``, ``SA_g``), which passes through the point
    that reaches PGA(max).
    """

    building: str
    ok: bool
    PGA_max: float
    closing: str
    stop_code: str
    first_failure: Optional[Dict[str, Any]]
    floors: int
    control_floor: int
    points: int
    Q_max: float
    SA_max: float
    T_max: float
    damping_max_percent: float
    at_PGA_max: Dict[str, Any]
    drift_ratio_at_PGA_max: float
    min_Qu_over_W_floor: int
    floor_table: List[Dict[str, Any]]
    story_table: List[Dict[str, Any]]
    events: List[Dict[str, Any]]
    roof_curve: Dict[str, np.ndarray]
    capacity_spectrum: Dict[str, np.ndarray]
    demand_spectrum: Dict[str, np.ndarray]
    secondary: Optional[Dict[str, Any]]
    answer: Optional[Dict[str, Any]]
    biaxial_columns: List[str]
    warning_groups: List[Dict[str, str]]
    demand: Optional[float]
    below_demand: bool
    complete: bool
    warnings: int
    warning_lines: List[str]
    notes: List[str]
    story_files: List[str]
    result_files: List[str]
    story_plots: List[str]
    report_file: str
    removed: List[str]
    summary_text: str
    summary_row: Dict[str, str]
    csv_row: str
    console: str
    message: str = ""
    stop: str = ""
    failed_program: str = ""
    failed_file: str = ""
    samples: Optional[Any] = None
    fragility: Optional[Dict[str, Any]] = None
    extra: Dict[str, Any] = field(default_factory=dict)

    @property
    def flags(self) -> List[Dict[str, str]]:
        """What to look at before acting on PGA(max), as bldgeval flags it: one dict per flag with
        its ``code`` ("past-peak", "damping-beyond-limit", "minor-member", ...), ``text`` (its
        figures) and ``advice``; empty when none is raised."""
        return list(self.answer["flags"]) if self.answer else []

    @property
    def flag_codes(self) -> List[str]:
        """The codes of the flags, as the summary table's column lists them."""
        return [f["code"] for f in self.flags]

    def to_dict(self) -> Dict[str, Any]:
        """Everything as plain Python values (arrays as lists), e.g. for JSON."""
        d: Dict[str, Any] = {}
        for name in self.__dataclass_fields__:
            d[name] = _plain(getattr(self, name))
        d["flags"] = self.flags
        return d


def _plain(v: Any) -> Any:
    if isinstance(v, np.ndarray):
        return v.tolist()
    if isinstance(v, dict):
        return {k: _plain(x) for k, x in v.items()}
    if isinstance(v, (list, tuple)):
        return [_plain(x) for x in v]
    return v


def _row_fields(row: str, sampled: bool) -> Dict[str, str]:
    import csv
    import io

    heading = next(csv.reader(io.StringIO(_rcqd.csv_heading(sampled))))
    values = next(csv.reader(io.StringIO(row)))
    return dict(zip(heading, values))


def _samples_table(fragility: Optional[Dict[str, Any]]) -> Any:
    """The samples' table NAME-samples.csv as a pandas DataFrame; None without samples."""
    if not fragility or not fragility["samples_file"]:
        return None
    import pandas as pd

    return pd.read_csv(fragility["samples_file"], keep_default_na=False, na_values=[""])


def _arrays(d: Dict[str, List[float]]) -> Dict[str, np.ndarray]:
    return {k: np.asarray(v, dtype=float) for k, v in d.items()}


def _result_of(d: Dict[str, Any], demand: Optional[float]) -> Result:
    roof = _arrays(d["roof_curve"])
    return Result(
        building=d["building"],
        ok=d["ok"],
        PGA_max=d["PGA_max_g"],
        closing=d["closing"],
        stop_code=d["stop_code"],
        first_failure=d["first_failure"],
        floors=d["floors"],
        control_floor=d["control_floor"],
        points=d["points"],
        Q_max=d["Q_max_kN"],
        SA_max=d["SA_max_g"],
        T_max=d["T_max_s"],
        damping_max_percent=d["damping_max_percent"],
        at_PGA_max=d["at_PGA_max"],
        drift_ratio_at_PGA_max=d["drift_ratio_at_PGA_max"],
        min_Qu_over_W_floor=d["min_Qu_over_W_floor"],
        floor_table=d["floor_table"],
        story_table=[
            {**s, "D_mm": np.asarray(s["D_mm"]), "Q_kN": np.asarray(s["Q_kN"])}
            for s in d["story_table"]
        ],
        events=d["events"],
        roof_curve=roof,
        capacity_spectrum={"SD_mm": roof["SD_mm"], "SA_g": roof["SA_g"]},
        demand_spectrum=_arrays(d["demand_spectrum"]),
        secondary=d["secondary"],
        answer=d["answer"],
        biaxial_columns=d["biaxial_columns"],
        warning_groups=d["warning_groups"],
        demand=demand,
        below_demand=d["below_demand"],
        complete=d["complete"],
        warnings=d["warnings"],
        warning_lines=d["warning_lines"].splitlines(),
        notes=d["notes"],
        story_files=d["story_files"],
        result_files=d["result_files"],
        story_plots=d["story_plots"],
        report_file=d["report_file"],
        removed=d["removed"],
        summary_text=d["summary_text"],
        summary_row=_row_fields(d["csv_row"], d["samples_asked"] > 0),
        csv_row=d["csv_row"],
        console=d["console"],
        message=d["message"],
        stop=d["stop"],
        failed_program=d["failed_program"],
        failed_file=d["failed_file"],
        samples=_samples_table(d["fragility"]),
        fragility=d["fragility"],
    )


# One lock per folder: the buildings of a folder may share story files, which two evaluations must
# not write at once; buildings of different folders are evaluated side by side.
_folder_locks: Dict[str, threading.Lock] = {}
_folder_locks_lock = threading.Lock()


def _folder_lock(building: str) -> threading.Lock:
    key = _rcqd.building_keys(building)[0]  # its folder
    with _folder_locks_lock:
        return _folder_locks.setdefault(key, threading.Lock())


def option_args(
    biaxial: bool = False,
    demand: Optional[float] = None,
    samples: int = 0,
    seed: int = 0,
    write_files: bool = True,
    plots: Optional[bool] = None,
    report: Optional[bool] = None,
    strict: bool = False,
    options: Sequence[str] = (),
) -> List[str]:
    """The options of an evaluation as bldgeval's option arguments (``--biaxial=Y``,
    ``--demand=0.35``, ``--samples=100 --seed=7``, ``--strict``, ``--no-plots``,
    ``--no-report``), which the C++ side reads with bldgeval's own command line. Raises
    ValueError for a wrong value, in bldgeval's words where bldgeval checks it. `options` are
    more of bldgeval's option arguments, as they stand (``["--cov-concrete=0.25"]``)."""
    if not isinstance(biaxial, bool):
        raise ValueError(f"biaxial takes True or False, not {biaxial!r}")
    if isinstance(samples, bool) or not isinstance(samples, int) or samples < 0:
        raise ValueError(f"samples takes a whole number of 0 or more, not {samples!r}")
    if isinstance(seed, bool) or not isinstance(seed, int) or seed < 0:
        raise ValueError(f"seed takes a whole number of 0 or more, not {seed!r}")
    args = ["--biaxial=Y" if biaxial else "--biaxial=N"]
    if samples > 0:
        args += [f"--samples={samples}", f"--seed={seed}"]
    if demand is not None:
        args.append(f"--demand={demand!r}" if isinstance(demand, float) else f"--demand={demand}")
    if strict:
        args.append("--strict")
    if not (write_files if plots is None else plots):
        args.append("--no-plots")
    if not (write_files if report is None else report):
        args.append("--no-report")
    if isinstance(options, str):
        raise ValueError(f"options takes a list of bldgeval's options, not the text {options!r}")
    args += list(options)
    _rcqd.evaluation_options(args)  # bldgeval's checks, before any file is touched
    return args


def evaluate(
    building: str,
    *,
    biaxial: bool = False,
    demand: Optional[float] = None,
    samples: int = 0,
    seed: int = 0,
    write_files: bool = True,
    plots: Optional[bool] = None,
    report: Optional[bool] = None,
    strict: bool = False,
    options: Sequence[str] = (),
    keep_console: bool = False,
    threads: Optional[int] = None,
) -> Result:
    """Evaluates one building as ``bldgeval BUILDING`` does and returns its :class:`Result`.

    Args:
        building: NAME or NAME.idx (with its folder in front), or a folder that holds exactly one
            building file, as bldgeval takes it. The programs run as if in the building's folder
            and write their files there (member curves, story curves, NAME.rpd, NAME.ack).
        biaxial: the column program's biaxial-bending answer (``--biaxial=Y``).
        demand: the site's design PGA in g (above 0, at most 10), compared with PGA(max).
        samples: the number of Monte Carlo samples of the strengths and masses after the
            evaluation (``--samples``; 0: none): ``Result.fragility`` holds their lognormal fit,
            percentiles and probabilities of failure, ``Result.samples`` their table
            (NAME-samples.csv).
        seed: the seed of the samples (``--seed``): the same seed gives bldgeval's samples.
        write_files: False leaves out the files beyond those the chain passes along (the plots
            and the report page): the programs hand their results on through the files, so the
            member and story curves, NAME.rpd and NAME.ack are written in every case.
        plots: draw the plots (needs gnuplot); default: ``write_files``.
        report: write the report page NAME.html; default: ``write_files``.
        strict: treat every warning as an error (``--strict``): a building with a warning stops.
        options: more of bldgeval's option arguments for the evaluation, as they stand (the
            sampling's ``--cov-concrete=0.25``, ``--factor-per-member``, ``--shared-stories``...).
        keep_console: keep the programs' own console text in ``Result.console``.
        threads: the samples evaluated side by side (default: the processors); the samples are
            the same whatever the threads.

    Raises:
        EvaluationError: the evaluation stopped; its text names the program, the file and the
            program's message (file, line, field).
        ValueError: an option out of range.
    """
    args = option_args(biaxial, demand, samples, seed, write_files, plots, report, strict, options)
    building = os.fspath(building)
    with _folder_lock(building):
        d = _rcqd.evaluate(building, args, keep_console, threads or os.cpu_count() or 1)
    result = _result_of(d, d["demand_g"] if d["demand_g"] > 0 else None)
    if not result.ok:
        raise EvaluationError(result)
    return result
