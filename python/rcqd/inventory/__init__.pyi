from os import PathLike
from typing import Any, Callable, Dict, Iterable, List, Optional, Sequence, Union

import pandas

_Path = Union[str, PathLike[str]]

def sample_block(building: str, options: List[str], cwd: str, first: int, count: int) -> Any: ...
def block_size(samples: int, threads: int) -> int: ...
def evaluate_group(
    buildings: Sequence[str],
    options: List[str],
    cwd: str,
    keep_console: bool = ...,
    threads: int = ...,
    sampled: Optional[Sequence[Optional[Sequence[Any]]]] = ...,
) -> List[bytes]: ...
def evaluate_outcomes(
    paths: Iterable[_Path],
    client: Any = ...,
    *,
    jobs: Optional[int] = ...,
    ready: Optional[Callable[[int, bytes], None]] = ...,
    args: Optional[List[str]] = ...,
    keep_console: bool = ...,
    block: Optional[int] = ...,
    **options: Any,
) -> List[bytes]: ...
def table_of(outcomes: Sequence[bytes], sampled: bool = ...) -> pandas.DataFrame: ...
def evaluate(paths: Iterable[_Path], client: Any = ..., **options: Any) -> pandas.DataFrame: ...
