# SPDX-License-Identifier: MIT
# read gives what kalvet-fit --print-spectrum prints, as NumPy arrays over
# the spectrum's memory, with the file's metadata.
import subprocess

import kalvet
import numpy as np
import pytest
from conftest import SOURCE, SPECTRA, program


def printed(args):
    out = subprocess.run(
        [program("KALVET_FIT"), "--print-spectrum", "--header", *args], cwd=SOURCE, capture_output=True, check=True
    ).stdout.decode()
    facts = dict(line[2:].split(": ", 1) for line in out.splitlines() if line.startswith("# "))
    rows = [line.split("\t") for line in out.splitlines() if not line.startswith("#")]
    return facts, np.array([float(x) for x, _ in rows]), np.array([float(y) for _, y in rows])


@pytest.mark.parametrize("path", SPECTRA)
def test_read_gives_the_printed_spectrum(path):
    facts, x, y = printed([path])
    s = kalvet.read(path)
    assert s.x.dtype == np.float64 and s.y.dtype == np.float64
    assert np.array_equal(s.x, x) and np.array_equal(s.y, y)
    assert len(s) == len(x)
    assert s.acquired == facts.get("acquired")
    assert s.acquired_from == facts.get("acquired_from")
    assert s.exposure_s == (float(facts["exposure_s"]) if "exposure_s" in facts else None)
    assert s.laser_nm == (float(facts["laser_nm"]) if "laser_nm" in facts else None)


def test_arrays_share_the_spectrums_memory_and_stay_read_only():
    s = kalvet.read("tests/fit/data/real/pruby/test_data1.txt")
    x = s.x
    assert x.base is not None and not x.flags.owndata
    assert np.shares_memory(x, s.x)
    with pytest.raises(ValueError):
        x[0] = 0
    del s  # the array keeps the spectrum alive
    assert x[0] == 680.1


@pytest.mark.parametrize(
    "keywords,args",
    [
        ({"columns": (1, 2)}, ["--columns", "1,2"]),
        ({"axis": "raman-shift", "laser": 532.0}, ["--axis", "raman-shift", "--laser", "532"]),
    ],
)
def test_reading_options_are_kalvet_fits(keywords, args):
    path = "tests/spectrum/data/labspec/WrightTools-spectrum_nm.txt"
    _, x, y = printed(args + [path])
    s = kalvet.read(path, **keywords)
    assert np.array_equal(s.x, x) and np.array_equal(s.y, y)


def test_a_raman_axis_is_read_in_cm1():
    s = kalvet.read("tests/spectrum/data/labspec/WrightTools-spectrum_wn.txt")
    assert s.unit == "cm-1" and s.unit_stated
