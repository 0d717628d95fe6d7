"""The example in the Python section of docs/bindings.md runs and prints what it says."""
import contextlib
import io
import os
import re

from conftest import REPO_ROOT


def test_readme_example_runs():
    with open(os.path.join(REPO_ROOT, "docs", "bindings.md"), encoding="utf-8") as f:
        text = f.read()
    section = text[text.index("\n## Python"):]
    code = re.search(r"```python\n(.*?)```", section, re.S).group(1)
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        exec(compile(code, "docs/bindings.md", "exec"), {})
    assert out.getvalue() == "get_poly_points refused: fewer than 3 corners\n"
