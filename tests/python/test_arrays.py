# SPDX-License-Identifier: MIT
# Arrays in: fit(x, y) as a text file of the same rows; pressure and line on
# floats and arrays, as kalvet-fit's measurements compute them.
import kalvet
import numpy as np
import pytest
from conftest import SPECTRA

RUBY = "tests/fit/data/real/pruby/test_data2.txt"


def without_file(m):
    """What arrays can give: not the file's name and facts."""
    d = m.as_dict()
    for key in ("file", "acquired", "acquired_from", "exposure_s", "laser_nm"):
        del d[key]
    return d


@pytest.mark.parametrize("order", [1, -1], ids=["ascending", "descending"])
def test_fit_of_arrays_is_the_fit_of_the_file(order):
    s = kalvet.read(RUBY)
    m = kalvet.fit(s.x[::order], list(s.y[::order]))
    assert m.file == "<arrays>"
    assert without_file(m) == without_file(kalvet.fit(RUBY))


@pytest.mark.parametrize(
    "x,y,message",
    [
        ([1.0, 2.0], [1.0], "x and y differ in length: 2 and 1"),
        ([], [], "x and y are empty"),
        ([1.0, float("nan")], [1.0, 2.0], "x and y must hold finite numbers only"),
        ([1.0, 3.0, 2.0], [1.0, 2.0, 3.0], "x must be strictly ascending or descending"),
        ([[1.0]], [[1.0]], "x: a one-dimensional array is needed"),
    ],
)
def test_bad_arrays_are_refused(x, y, message):
    with pytest.raises(ValueError, match=f"^{message}$"):
        kalvet.fit(x, y)


@pytest.mark.parametrize(
    "keywords",
    [{}, {"scale": "shen2020"}, {"reference": 694.2, "temperature": 420}, {"scale": "dewaele2008"}],
)
def test_pressure_of_a_fitted_line_is_the_measurements(keywords):
    for path in SPECTRA:
        for m in kalvet.fit(path, **keywords).measurements:
            if m.pressure is None or m.gauge != "ruby":
                continue
            assert kalvet.pressure(m.line, **keywords) == m.pressure


def test_pressure_and_line_take_arrays_of_any_shape():
    lines = np.array([[694.3, 695.0], [700.0, 710.0]])
    p = kalvet.pressure(lines, scale="shen2020")
    assert p.shape == (2, 2)
    assert [kalvet.pressure(float(v), scale="shen2020") for v in lines.flat] == list(p.flat)
    assert np.allclose(kalvet.line(p, scale="shen2020"), lines, rtol=0, atol=1e-9)
    assert kalvet.pressure(694.3, scale="shen2020") == 0.0


def test_another_gauges_scale():
    diamond = kalvet.scales("diamond")[0]
    p = kalvet.pressure(1400.0, gauge="diamond")
    assert p > 0
    assert kalvet.line(p, gauge="diamond") == pytest.approx(1400.0, abs=1e-9)
    assert diamond["gauge"] == "diamond" and diamond["line_unit"] == "cm-1"


def test_scales_are_kalvet_converts_list():
    import json
    import subprocess

    from conftest import program

    convert = program("KALVET_CONVERT")
    for gauge in [None, "ruby", "samarium"]:
        args = [convert, "--list-scales", "--json"] + (["--gauge", gauge] if gauge else [])
        out = subprocess.run(args, capture_output=True, check=True).stdout.decode()
        assert kalvet.scales(gauge) == [json.loads(line) for line in out.splitlines()]
    shen = next(s for s in kalvet.scales() if s["name"] == "shen2020")
    assert shen["doi"] and shen["citation"] and shen["constants"][0]["uncertainty"] >= 0
