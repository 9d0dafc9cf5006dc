# SPDX-License-Identifier: MIT
# fit and fit_many give kalvet-fit --json's lines byte for byte (hence every
# number to the last bit), over every test spectrum with several options.
import json
import struct

import kalvet
import pytest
from conftest import FIT_DATA, SPECTRA, fit_lines

# (keywords of fit, kalvet-fit's options for the same)
OPTIONS = [
    ({}, []),
    ({"profile": "lorentzian"}, ["--profile", "lorentzian"]),
    ({"profile": "gaussian", "weights": "none"}, ["--profile", "gaussian", "--weights", "none"]),
    ({"weights": "counts"}, ["--weights", "counts"]),
    ({"scale": "shen2020", "temperature": 350.5}, ["--scale", "shen2020", "--temperature", "350.5"]),
    ({"reference": 694.25}, ["--reference", "694.25"]),
    ({"reference": "694.2"}, ["--reference", "694.2"]),
    (
        {"reference_spectrum": "tests/fit/data/real/pruby/test_data1.txt"},
        ["--reference-spectrum", "tests/fit/data/real/pruby/test_data1.txt"],
    ),
    ({"gauge": "ruby"}, ["--gauge", "ruby"]),
    ({"gauge": "diamond"}, ["--gauge", "diamond"]),
    ({"axis": "raman-shift", "laser": 532}, ["--axis", "raman-shift", "--laser", "532"]),
]


def measured_lines(result):
    """A fit's lines as kalvet-fit writes them for its file."""
    if isinstance(result, Exception):
        return [None]
    return [m.json() for m in result.measurements]


@pytest.mark.parametrize("keywords,args", OPTIONS, ids=[" ".join(a) or "defaults" for _, a in OPTIONS])
def test_fit_many_gives_kalvet_fits_lines(keywords, args):
    expected = fit_lines(args + SPECTRA)
    results = kalvet.fit_many(SPECTRA, jobs=4, **keywords)
    got = []
    for path, result in zip(SPECTRA, results, strict=True):
        if isinstance(result, Exception):
            got.append(json.dumps({"file": path, "error": str(result)}, separators=(",", ":")) + "\n")
        else:
            got.extend(measured_lines(result))
    assert got == expected


@pytest.mark.parametrize("path", SPECTRA)
def test_fit_attributes_are_the_json_keys_to_the_bit(path):
    (first, *_) = fit_lines([path])
    expected = json.loads(first)
    # The numbers, nulls and truth values first, straight from the line, then
    # the texts and the flags, which read the whole object; then all again.
    keys = sorted(expected, key=lambda key: isinstance(expected[key], (str, list)))
    m = kalvet.fit(path)
    for _ in range(2):
        for key in keys:
            value = expected[key]
            got = getattr(m, key)
            if isinstance(value, (int, float)) and not isinstance(value, bool):
                # Every number a float, "2" too.
                assert type(got) is float and struct.pack("<d", got) == struct.pack("<d", value), key
            elif key == "flags":
                assert got == tuple(value)
            else:
                assert got == value and type(got) is type(value), key
        assert m.as_dict() == expected


def test_fit_of_a_read_spectrum_is_the_fit_of_its_file():
    path = "tests/fit/data/real/rf2gpa/p1.3_RF.txt"
    assert kalvet.fit(kalvet.read(path), profile="lorentzian").json() == kalvet.fit(path, profile="lorentzian").json()


def test_the_file_key_is_the_path_as_given(tmp_path):
    source = FIT_DATA / "real" / "pruby" / "test_data2.txt"
    assert kalvet.fit(source).file == str(source)
    assert kalvet.fit(str(source).encode()).file == str(source)
