"""The multi-precision reference that the generated tests check the
calculator against. The set-up installs Debian's python3-mpmath; a python3
of its own (a virtual environment, pyenv) may not see Debian's packages, so
their folder is added when the module is not found otherwise."""
import sys

try:
    import mpmath
except ImportError:
    sys.path.append("/usr/lib/python3/dist-packages")
    import mpmath

mp = mpmath.mp
