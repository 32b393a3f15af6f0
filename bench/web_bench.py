#!/usr/bin/python3
"""The web budgets, as rows of scripts/bench's table: the converter's page against a bare page
that fetches and instantiates a wasm as large as the page's, puts one 575 x 340 frame and
changes it on a press, both in headless Chromium from navigation start; the size of the
page's script and wasm, of what the server sends of the page compressed, and of the page as
one file; the page's script time while idle.

    web_bench.py BUILD_WEB_FOLDER RUNS
"""
import os
import shutil
import statistics
import sys
import time
from importlib.machinery import SourceFileLoader

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from page import ROOT, Page  # noqa: E402

web_serve = SourceFileLoader("web_serve", os.path.join(ROOT, "scripts", "web-serve")).load_module()
web_single = SourceFileLoader("web_single", os.path.join(ROOT, "scripts", "web-single")).load_module()

UP = (103, 173)


def wait_for(page, condition, what):
    end = time.monotonic() + 10
    while not page.js("return !!(%s);" % condition):
        if time.monotonic() > end:
            raise AssertionError(what)
        time.sleep(0.005)


def measure(page, name, state):
    """First frame and press-to-pixels times (ms) of one load of the page."""
    page.driver.get(page.url(name))
    wait_for(page, "%s && %s.firstPut" % (state, state), name + " showed no frame")
    time.sleep(0.2)  # the page at rest before the press
    chain = page.actions()
    chain.w3c_actions.pointer_action.move_to_location(*page.at(UP))
    chain.w3c_actions.pointer_action.pointer_down()
    chain.w3c_actions.pointer_action.pointer_up()
    chain.perform()
    wait_for(page, "%s.lastPress && %s.lastPut > %s.lastPress" % (state, state, state),
             name + " did not change on a press")
    return page.js("return [%s.firstPut, %s.lastPut - %s.lastPress];" % (state, state, state))


def idle_script_seconds(page, seconds):
    """The page's script time over `seconds` of idling once it has settled."""
    page.load()
    time.sleep(0.5)
    page.cdp("Performance.enable")

    def script_time():
        metrics = page.cdp("Performance.getMetrics")["metrics"]
        return next(m["value"] for m in metrics if m["name"] == "ScriptDuration")

    before = script_time()
    time.sleep(seconds)
    return script_time() - before


def row(measure_name, ours, floor, unit, budget):
    ratio = ours / floor if floor > 0 else 0
    verdict = "PASS" if ratio <= budget else "FAIL"
    print("| %s | %.3g %s | %.3g %s | %.2f x | <= %.2f x | %s |"
          % (measure_name, ours, unit, floor, unit, ratio, budget, verdict))
    return verdict == "PASS"


def main():
    folder, runs = sys.argv[1], int(sys.argv[2])
    shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "bare_page.html"), folder)
    # The floor fetches and compiles as many bytes of wasm as the page does: the page's own.
    shutil.copy(os.path.join(folder, "converter.wasm"), os.path.join(folder, "bare_page.wasm"))
    page = Page(folder, None)
    try:
        results = {"converter.html": [], "bare_page.html": []}
        for _ in range(runs):  # interleaved, so that the machine's load falls on both alike
            results["converter.html"].append(measure(page, "converter.html", "Module.ws"))
            results["bare_page.html"].append(measure(page, "bare_page.html", "window.bare"))
        idle = idle_script_seconds(page, 3)
    finally:
        page.close()
    ours, bare = results["converter.html"], results["bare_page.html"]
    ok = row("page's first frame from navigation start vs bare page (%d runs)" % runs,
             statistics.median(r[0] for r in ours), statistics.median(r[0] for r in bare), "ms", 1.3)
    ok &= row("press to changed canvas pixels, page vs bare page",
              statistics.median(r[1] for r in ours), statistics.median(r[1] for r in bare), "ms", 1.5)
    size = sum(os.path.getsize(os.path.join(folder, f)) for f in ("converter.js", "converter.wasm"))
    verdict = "PASS" if size <= 256 * 1024 else "FAIL"
    print("| size of the page's .wasm + .js | %.1f KB | - | - | <= 256 KB | %s |" % (size / 1024, verdict))
    files = web_serve.Files(folder, ["converter"])
    served = sum(len(files.get(path)[1]) for path in ("/", "/converter.js", "/converter.wasm"))
    print("| the page as served, compressed (.html + .js + .wasm) | %.1f KB | - | - | <= 100 KB | %s |"
          % (served / 1024, "PASS" if served <= 100 * 1024 else "FAIL"))
    single = len(web_single.single_file(folder, "converter"))
    print("| the page as one file (scripts/web --file) | %.1f KB | - | - | <= 400 KB | %s |"
          % (single / 1024, "PASS" if single <= 400 * 1024 else "FAIL"))
    print("| script time over 3 s idle, page | %.3g s | - | - | <= 0 s | %s |"
          % (idle, "PASS" if idle == 0 else "FAIL"))
    return 0  # the verdicts are the table's, as in the rest of scripts/bench


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main())
