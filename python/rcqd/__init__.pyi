from dataclasses import dataclass
from os import PathLike
from typing import Any, Dict, List, Optional, Sequence, Union

import numpy as np


__version__: str

class EvaluationError(RuntimeError):
    building: str
    program: str
    file: str
    message: str = ...
    result: Result
    def __init__(self, result: Result) -> None: ...

@dataclass(frozen=True)
class Result:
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
    message: str = ...
    stop: str = ...
    failed_program: str = ...
    failed_file: str = ...
    samples: Optional[Any] = ...
    fragility: Optional[Dict[str, Any]] = ...
    extra: Dict[str, Any] = ...
    @property
    def flags(self) -> List[Dict[str, str]]: ...
    @property
    def flag_codes(self) -> List[str]: ...
    def to_dict(self) -> Dict[str, Any]: ...

def option_args(
    biaxial: bool = ...,
    demand: Optional[float] = ...,
    samples: int = ...,
    seed: int = ...,
    write_files: bool = ...,
    plots: Optional[bool] = ...,
    report: Optional[bool] = ...,
    strict: bool = ...,
    options: Sequence[str] = ...,
) -> List[str]: ...
def evaluate(
    building: Union[str, PathLike[str]],
    *,
    biaxial: bool = ...,
    demand: Optional[float] = ...,
    samples: int = ...,
    seed: int = ...,
    write_files: bool = ...,
    plots: Optional[bool] = ...,
    report: Optional[bool] = ...,
    strict: bool = ...,
    options: Sequence[str] = ...,
    keep_console: bool = ...,
    threads: Optional[int] = ...,
) -> Result: ...
