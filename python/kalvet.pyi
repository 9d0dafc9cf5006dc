# SPDX-License-Identifier: MIT
# Type stubs of the module kalvet, for editors and type checkers.
import os
from typing import Any, Iterable, Literal, Sequence, overload

import numpy as np
import numpy.typing as npt

__version__: str

_Path = str | bytes | os.PathLike[str] | os.PathLike[bytes]
_Number = float | str
_Gauge = Literal["ruby", "samarium", "diamond", "cbn"]
_Profile = Literal["pseudo-voigt", "lorentzian", "gaussian"]
_Weights = Literal["noise", "counts", "none"]
_Axis = Literal["nm", "raman-shift"]
_Floats = float | npt.ArrayLike

class Spectrum:
    """A spectrum as read (kalvet.read): intensity against an ascending axis."""

    @property
    def x(self) -> npt.NDArray[np.float64]: ...
    @property
    def y(self) -> npt.NDArray[np.float64]: ...
    @property
    def unit(self) -> Literal["nm", "cm-1", "pixel"]: ...
    @property
    def unit_stated(self) -> bool: ...
    @property
    def laser_nm(self) -> float | None: ...
    @property
    def acquired(self) -> str | None: ...
    @property
    def acquired_from(self) -> Literal["file", "mtime"] | None: ...
    @property
    def exposure_s(self) -> float | None: ...
    @property
    def name(self) -> bytes: ...
    def __len__(self) -> int: ...

class Measurement:
    """One gauge's fitted line and its pressure: kalvet-fit --json's line."""

    file: str
    gauge: _Gauge
    line: float
    line_uncertainty: float
    line_model_uncertainty: float
    line_fwhm: float
    line_unit: Literal["nm", "cm-1"]
    reduced_chi2: float
    pressure: float | None
    pressure_uncertainty: float | None
    scale: str | None
    flags: tuple[str, ...]
    reference: float
    axis: Literal["nm", "cm-1", "pixel"]
    axis_guessed: bool
    acquired: str | None
    acquired_from: Literal["file", "mtime"] | None
    exposure_s: float | None
    laser_nm: float | None
    # The ruby's only.
    r1: float
    r1_uncertainty: float
    r1_model_uncertainty: float
    r2: float
    fwhm_r1: float
    fwhm_r2: float
    r1_r2_separation: float
    @property
    def measurements(self) -> tuple[Measurement, ...]: ...
    def as_dict(self) -> dict[str, Any]: ...
    def json(self) -> str: ...
    def plot_svg(self, path: _Path | None = None) -> str: ...
    def _repr_svg_(self) -> str: ...

def read(
    path: _Path,
    *,
    columns: tuple[int, int] | str | None = None,
    frame: int | None = None,
    region: int | None = None,
    rows: tuple[int, int] | str | None = None,
    pixels: bool = False,
    axis: _Axis | None = None,
    laser: _Number | None = None,
) -> Spectrum: ...
@overload
def fit(
    spectrum: _Path | Spectrum,
    *,
    gauge: _Gauge | None = None,
    scale: str | Sequence[str] | None = None,
    reference: _Number | None = None,
    reference_spectrum: _Path | None = None,
    temperature: _Number | None = None,
    profile: _Profile | None = None,
    weights: _Weights | None = None,
    columns: tuple[int, int] | str | None = None,
    frame: int | None = None,
    region: int | None = None,
    rows: tuple[int, int] | str | None = None,
    pixels: bool = False,
    axis: _Axis | None = None,
    laser: _Number | None = None,
) -> Measurement: ...
@overload
def fit(
    spectrum: npt.ArrayLike,
    y: npt.ArrayLike,
    *,
    gauge: _Gauge | None = None,
    scale: str | Sequence[str] | None = None,
    reference: _Number | None = None,
    reference_spectrum: _Path | None = None,
    temperature: _Number | None = None,
    profile: _Profile | None = None,
    weights: _Weights | None = None,
    axis: _Axis | None = None,
    laser: _Number | None = None,
) -> Measurement: ...
def fit_many(
    paths: Iterable[_Path], *, jobs: int | None = None, **options: Any
) -> list[Measurement | Exception]: ...
def pressure(
    line: _Floats,
    *,
    gauge: _Gauge = "ruby",
    scale: str | None = None,
    reference: _Number | None = None,
    temperature: _Number | None = None,
) -> Any: ...
def line(
    pressure: _Floats,
    *,
    gauge: _Gauge = "ruby",
    scale: str | None = None,
    reference: _Number | None = None,
    temperature: _Number | None = None,
) -> Any: ...
def scales(gauge: _Gauge | None = None) -> list[dict[str, Any]]: ...
