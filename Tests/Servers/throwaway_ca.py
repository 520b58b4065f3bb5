"""A certificate authority made for one test run, and server certificates signed by it."""
import os
import subprocess


def _run(folder, *args):
    subprocess.run(args, cwd=folder, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_ca(folder, name="ca"):
    """Makes name.key and name.pem in folder; returns the path of the certificate."""
    _run(folder, "openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
         "-days", "2", "-subj", f"/CN=Throwaway {name}", "-keyout", f"{name}.key", "-out", f"{name}.pem")
    return os.path.join(folder, f"{name}.pem")


def make_server_certificate(folder, ca, names, addresses=("127.0.0.1",), stem="server"):
    """A certificate for the names and addresses, signed by the CA made by make_ca under the name ca.

    Returns (certificate file, key file, combined file)."""
    _run(folder, "openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
         "-subj", f"/CN={names[0]}", "-keyout", f"{stem}.key", "-out", f"{stem}.csr")
    alternatives = [f"DNS:{name}" for name in names] + [f"IP:{address}" for address in addresses]
    with open(os.path.join(folder, f"{stem}.ext"), "w") as ext:
        ext.write("subjectAltName=" + ",".join(alternatives) + "\n")
    _run(folder, "openssl", "x509", "-req", "-in", f"{stem}.csr", "-CA", f"{ca}.pem", "-CAkey", f"{ca}.key",
         "-CAcreateserial", "-days", "2", "-extfile", f"{stem}.ext", "-out", f"{stem}.crt")
    combined = os.path.join(folder, f"{stem}.pem")
    with open(combined, "w") as pem:
        for part in (f"{stem}.crt", f"{stem}.key"):
            with open(os.path.join(folder, part)) as source:
                pem.write(source.read())
    return os.path.join(folder, f"{stem}.crt"), os.path.join(folder, f"{stem}.key"), combined
