# SPDX-License-Identifier: MIT
# Errors as Python exceptions with kalvet-fit's texts: FileNotFoundError and
# OSError for files, ValueError for contents and options.
import kalvet
import pytest
from conftest import file_error, usage_error

RUBY = "tests/fit/data/real/pruby/test_data1.txt"


@pytest.mark.parametrize(
    "path,error",
    [
        ("tests/python/no such spectrum.txt", FileNotFoundError),
        ("tests/fit/data/real", OSError),
        ("tests/fit/data/README.md", ValueError),
        ("tests/fit/data/fitted_lines.tsv", ValueError),
    ],
)
def test_a_file_that_gives_no_measurement(path, error):
    message = file_error(path)
    for call in (kalvet.fit, kalvet.read):
        with pytest.raises(error) as raised:
            call(path)
        assert str(raised.value) == message
        if error is OSError:
            assert not isinstance(raised.value, FileNotFoundError)
        if error is ValueError:
            break  # read takes what only the fit refuses
    (entry,) = kalvet.fit_many([path])
    assert type(entry) is error and str(entry) == message


# (keywords, kalvet-fit's options for the same)
BAD_OPTIONS = [
    ({"gauge": "quartz"}, ["--gauge", "quartz"]),
    ({"profile": "voigt"}, ["--profile", "voigt"]),
    ({"weights": "poisson"}, ["--weights", "poisson"]),
    ({"axis": "ev"}, ["--axis", "ev"]),
    ({"columns": (2, 2)}, ["--columns", "2,2"]),
    ({"columns": "0,2"}, ["--columns", "0,2"]),
    ({"frame": 0}, ["--frame", "0"]),
    ({"frame": 2.5}, ["--frame", "2.5"]),
    ({"frame": 10**30}, ["--frame", str(10**30)]),
    ({"region": 0}, ["--region", "0"]),
    ({"rows": (3, 2)}, ["--rows", "3:2"]),
    ({"laser": 0}, ["--laser", "0"]),
    ({"laser": "green"}, ["--laser", "green"]),
    ({"laser": float("nan")}, ["--laser", "nan"]),
    ({"reference": float("inf")}, ["--reference", "inf"]),
    ({"scale": "nobody1999"}, ["--scale", "nobody1999"]),
    ({"scale": ["mao1986", "shen2020"]}, ["--scale", "mao1986", "--scale", "shen2020"]),
    ({"reference": "abc"}, ["--reference", "abc"]),
    ({"reference": 600}, ["--reference", "600"]),
    ({"temperature": 5000}, ["--temperature", "5000"]),
    ({"reference": 694.3, "reference_spectrum": RUBY}, ["--reference", "694.3", "--reference-spectrum", RUBY]),
    ({"reference_spectrum": "tests/python/none.txt"}, ["--reference-spectrum", "tests/python/none.txt"]),
]


@pytest.mark.parametrize("keywords,args", BAD_OPTIONS, ids=[" ".join(a) for _, a in BAD_OPTIONS])
def test_a_bad_option_is_kalvet_fits_usage_error(keywords, args):
    message = usage_error(args + [RUBY])
    with pytest.raises(ValueError) as raised:
        kalvet.fit(RUBY, **keywords)
    assert str(raised.value) == message
    with pytest.raises(ValueError) as raised:
        kalvet.fit_many([RUBY], **keywords)
    assert str(raised.value) == message


def test_jobs_out_of_range_is_kalvet_fits_usage_error():
    message = usage_error(["--jobs", "0", RUBY])
    with pytest.raises(ValueError, match=f"^{message}$"):
        kalvet.fit_many([RUBY], jobs=0)


def test_an_unknown_keyword_is_a_type_error():
    with pytest.raises(TypeError, match="unexpected keyword argument 'gauges'"):
        kalvet.fit(RUBY, gauges="ruby")
    with pytest.raises(TypeError, match="unexpected keyword argument 'jobs'"):
        kalvet.fit(RUBY, jobs=2)


def test_a_scale_that_cannot_take_the_line():
    with pytest.raises(ValueError):
        kalvet.pressure(-1.0)
    with pytest.raises(ValueError, match="unknown gauge 'quartz'"):
        kalvet.scales("quartz")
