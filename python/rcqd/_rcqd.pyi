from typing import Any, Dict, List

__version__: str

def evaluate(
    building: str,
    biaxial: bool,
    demand: float,
    plots: bool,
    report: bool,
    strict: bool = ...,
    keep_console: bool = ...,
) -> Dict[str, Any]: ...
def evaluate_outcome(
    building: str,
    biaxial: bool,
    demand: float,
    plots: bool,
    report: bool,
    strict: bool = ...,
    keep_console: bool = ...,
) -> bytes: ...
def lost_outcome(
    building: str,
    why: str,
    biaxial: bool,
    demand: float,
    plots: bool,
    report: bool,
    strict: bool = ...,
) -> bytes: ...
def outcome_fields(outcome: bytes) -> Dict[str, Any]: ...
def csv_heading() -> str: ...
def folder_key(building: str) -> str: ...
def write_table(file: str, outcomes: List[bytes]) -> None: ...
def parse_inventory_command(args: List[str]) -> Dict[str, Any]: ...
def finish_batch(
    outcomes: List[bytes], table: str, demand: float, report: bool, buildings: int
) -> Dict[str, Any]: ...
