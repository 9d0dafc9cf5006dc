# SPDX-License-Identifier: MIT
# A notebook's use: the measurement shows as its plot, kalvet-fit --plot's
# SVG byte for byte, and reads as its JSON object.
import json
import subprocess

import kalvet
import pytest
from conftest import SOURCE, program

PLOTTED = [
    ("tests/fit/data/real/pruby/test_data1.txt", {}, []),
    ("tests/fit/data/real/rf2gpa/p1.4_RF.txt", {"profile": "gaussian"}, ["--profile", "gaussian"]),
    ("tests/spectrum/data/labspec/WrightTools-spectrum_wn.txt", {}, []),
    ("tests/fit/data/semicolon_decimal_comma_synthetic.csv", {"gauge": "ruby"}, ["--gauge", "ruby"]),
]


@pytest.mark.parametrize("path,keywords,args", PLOTTED)
def test_the_svg_is_kalvet_fits_plot(tmp_path, path, keywords, args):
    svg = tmp_path / "fit.svg"
    subprocess.run([program("KALVET_FIT"), *args, "--plot", str(svg), path], cwd=SOURCE, check=True,
                   capture_output=True)
    m = kalvet.fit(path, **keywords)
    assert m._repr_svg_().encode() == svg.read_bytes()
    written = tmp_path / "again.svg"
    assert m.plot_svg(written) == m._repr_svg_()
    assert written.read_bytes() == svg.read_bytes()


def test_a_measurement_in_a_notebook():
    m = kalvet.fit("tests/fit/data/real/pruby/test_data1.txt")
    assert json.loads(m.json()) == m.as_dict()
    d = m.as_dict()
    d["pressure"] = 0
    assert m.pressure != 0  # as_dict gives a copy
    assert "pressure" in dir(m) and "plot_svg" in dir(m)
    assert repr(m).startswith("<kalvet.Measurement 'ruby': line=694.82")
    with pytest.raises(AttributeError):
        m.no_such_key  # noqa: B018


def test_help_says_what_the_manual_says():
    for thing in (kalvet, kalvet.read, kalvet.fit, kalvet.fit_many, kalvet.pressure, kalvet.line, kalvet.scales,
                  kalvet.Measurement, kalvet.Spectrum):
        assert thing.__doc__ and len(thing.__doc__) > 80, thing
    assert "reference_spectrum" in kalvet.fit.__doc__ and "mao1986" in kalvet.fit.__doc__
