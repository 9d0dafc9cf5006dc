# SPDX-License-Identifier: MIT
# fit_many keeps the paths' order whatever the threads, gives errors as
# entries, and lets other Python threads run while it fits.
import pathlib
import sys
import threading

import kalvet
from conftest import SPECTRA


def lines(results):
    return [r.json() if isinstance(r, kalvet.Measurement) else repr(r) for r in results]


def test_order_and_errors_whatever_the_threads():
    paths = [*SPECTRA, "tests/python/missing.txt", *reversed(SPECTRA), "tests/fit/data/README.md"]
    one = kalvet.fit_many(paths, jobs=1)
    assert [r.file if isinstance(r, kalvet.Measurement) else None for r in one][: len(SPECTRA)] == SPECTRA
    assert isinstance(one[len(SPECTRA)], FileNotFoundError)
    assert isinstance(one[2 * len(SPECTRA) + 1], ValueError)
    expected = lines(one)
    for jobs in (2, 7, None):
        assert lines(kalvet.fit_many(iter(paths), jobs=jobs)) == expected
    assert lines(kalvet.fit_many(map(pathlib.Path, paths), jobs=3)) == expected
    assert expected == [
        kalvet.fit(p).json() if p.endswith(".txt") and "missing" not in p else e for p, e in zip(paths, expected)
    ]


def test_nothing_is_nothing():
    assert kalvet.fit_many([]) == []


def test_other_threads_run_while_it_fits():
    # With a long switch interval the main thread gets the interpreter back
    # only when the fitting thread lets it go: while fitting, if the lock is
    # released; after the fit, if not.
    paths = SPECTRA * 4
    started, finished = threading.Event(), threading.Event()
    results = []

    def work():
        started.set()
        results.extend(kalvet.fit_many(paths, jobs=1))
        finished.set()

    interval = sys.getswitchinterval()
    sys.setswitchinterval(30)
    try:
        worker = threading.Thread(target=work)
        worker.start()
        started.wait()
        during = not finished.is_set()
        worker.join()
    finally:
        sys.setswitchinterval(interval)
    assert during
    assert len(results) == len(paths)
