#!/usr/bin/env python3
"""The client API's generated code: made in the build tree from its interface
header alone, and never kept in the repository.

Usage: check_generation.py SOURCE_DIR BUILD_DIR
"""
import fnmatch
import os
import subprocess
import sys

# What soapcpp2 writes, by the file that it is made from.
GENERATED = {
    "src/VRQSoap/ClientApiSchema.h": [
        "VRQClientAPIStub.h", "VRQClientAPIH.h", "VRQClientAPIC.cpp", "VRQClientAPIServer.cpp",
        "ClientApi.nsmap",
    ],
    "src/VRQSoap/SoapEnvironment.h": ["envStub.h", "envH.h", "envC.cpp", "soap.nsmap"],
}
GENERATED_PATTERNS = ["VRQClientAPI*", "env*.h", "env*.cpp", "*.nsmap"]


def explicit_inputs(build, output):
    """The inputs whose change remakes `output` (order-only ones left out)."""
    text = subprocess.run(["ninja", "-C", build, "-t", "query", os.path.relpath(output, build)], check=True,
                          capture_output=True, text=True).stdout
    inputs, in_inputs = [], False
    for line in text.splitlines():
        stripped = line.strip()
        if stripped.startswith("input:"):
            in_inputs = True
        elif stripped.startswith("outputs:"):
            in_inputs = False
        elif in_inputs and not stripped.startswith("||"):
            inputs.append(os.path.realpath(stripped.lstrip("| ")))
    return inputs


def main(source, build):
    failures = []
    generated_dir = os.path.join(build, "src", "VRQSoap", "generated")
    for header, outputs in GENERATED.items():
        for output in outputs:
            path = os.path.join(generated_dir, output)
            if not os.path.isfile(path):
                failures.append(f"{output} was not generated")
                continue
            inputs = explicit_inputs(build, path)
            if inputs != [os.path.realpath(os.path.join(source, header))]:
                failures.append(f"{output} is made from {inputs}, not from {header} alone")

    listed = subprocess.run(["git", "-C", source, "ls-files", "src/VRQSoap", "tests/VRQSoap"],
                            capture_output=True, text=True)
    if listed.returncode == 0:
        for path in listed.stdout.split():
            if any(fnmatch.fnmatch(os.path.basename(path), pattern) for pattern in GENERATED_PATTERNS):
                failures.append(f"{path} is generated code in the repository")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
