#include "Tls.h"

#include "Address.h"

#include "Platform/Sockets/RootCertificates.h"

#include <map>
#include <mutex>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace Xmpp
{
namespace
{
std::string OpenSslErrors()
{
    std::string Text;
    while (const unsigned long Code = ERR_get_error())
    {
        char Buffer[256];
        ERR_error_string_n(Code, Buffer, sizeof(Buffer));
        if (!Text.empty())
        {
            Text += "; ";
        }
        Text += Buffer;
    }
    return Text;
}

// The address in a numeric host text, as the certificate's address entries are checked against: an IPv4 one
// read by the stream's own rule (the address it connects to), an IPv6 one as written; empty for a host name.
std::string CertificateAddress(const std::string& Host)
{
    if (std::uint32_t V4 = 0; ParseNumericHost(Host, V4))
    {
        return DottedText(V4);
    }
    ASN1_OCTET_STRING* Address = a2i_IPADDRESS(Host.c_str());
    ASN1_OCTET_STRING_free(Address);
    return Address != nullptr ? Host : std::string();
}
// The roots of a system that keeps them in a store of its own; one it cannot read is skipped.
void AddSystemRoots(X509_STORE* Store)
{
    for (const std::vector<std::uint8_t>& Der : FRootCertificates::SystemRoots())
    {
        const unsigned char* Bytes = Der.data();
        X509* Certificate = d2i_X509(nullptr, &Bytes, static_cast<long>(Der.size()));
        if (Certificate)
        {
            // A root the default paths already added is refused as a duplicate, which is harmless.
            X509_STORE_add_cert(Store, Certificate);
            X509_free(Certificate);
        }
    }
    ERR_clear_error();
}
} // namespace

std::shared_ptr<TlsTrust> TlsTrust::Get(const std::string& CaFile)
{
    static std::mutex Lock;
    static std::map<std::string, std::shared_ptr<TlsTrust>> Trusts;
    // OpenSSL would clean itself up at exit before the destructors of statics made before its first use (this
    // table, and the contexts and sessions they free) run; on Windows such a late call hangs or crashes the
    // exit. So it never cleans up, and the system frees it with the process.
    [[maybe_unused]] static const bool bInitialized = OPENSSL_init_ssl(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;
    const std::lock_guard Guard(Lock);
    std::shared_ptr<TlsTrust>& Trust = Trusts[CaFile];
    if (!Trust)
    {
        Trust = std::make_shared<TlsTrust>(CaFile);
    }
    return Trust;
}

TlsTrust::TlsTrust(std::string CaFile)
    : Result(std::async(std::launch::async, &TlsTrust::Load, std::move(CaFile)).share())
{
}

TlsTrust::~TlsTrust()
{
    if (Result.valid())
    {
        SSL_CTX_free(Result.get().Context);
    }
}

bool TlsTrust::IsReady() const
{
    return Result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

ssl_ctx_st* TlsTrust::Context() const
{
    return Result.get().Context;
}

const std::string& TlsTrust::Error() const
{
    return Result.get().Error;
}

TlsTrust::Loaded TlsTrust::Load(const std::string& CaFile)
{
    Loaded Out;
    SSL_CTX* Context = SSL_CTX_new(TLS_client_method());
    if (!Context)
    {
        Out.Error = OpenSslErrors();
        return Out;
    }
    SSL_CTX_set_min_proto_version(Context, TLS1_2_VERSION);
    SSL_CTX_set_verify(Context, SSL_VERIFY_PEER, nullptr);
    if (SSL_CTX_set_default_verify_paths(Context) != 1)
    {
        // A system without roots can still trust a named file.
        ERR_clear_error();
    }
    AddSystemRoots(SSL_CTX_get_cert_store(Context));
    if (!CaFile.empty() && SSL_CTX_load_verify_locations(Context, CaFile.c_str(), nullptr) != 1)
    {
        Out.Error = "cannot read the CA file " + CaFile + ": " + OpenSslErrors();
        SSL_CTX_free(Context);
        return Out;
    }
    Out.Context = Context;
    return Out;
}

TlsSession::TlsSession(ssl_ctx_st* Context, const std::string& Host)
{
    Ssl = SSL_new(Context);
    Incoming = BIO_new(BIO_s_mem());
    Outgoing = BIO_new(BIO_s_mem());
    BIO_set_mem_eof_return(Incoming, -1);
    SSL_set_bio(Ssl, Incoming, Outgoing);
    SSL_set_connect_state(Ssl);
    X509_VERIFY_PARAM* Param = SSL_get0_param(Ssl);
    if (const std::string Address = CertificateAddress(Host); !Address.empty())
    {
        X509_VERIFY_PARAM_set1_ip_asc(Param, Address.c_str());
    }
    else
    {
        SSL_set_tlsext_host_name(Ssl, Host.c_str());
        X509_VERIFY_PARAM_set_hostflags(Param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        SSL_set1_host(Ssl, Host.c_str());
    }
}

TlsSession::~TlsSession()
{
    // Frees both memory buffers with the session.
    SSL_free(Ssl);
}

TlsSession::Status TlsSession::Handshake()
{
    const int Result = SSL_do_handshake(Ssl);
    if (Result == 1)
    {
        return SSL_get_verify_result(Ssl) == X509_V_OK ? Status::Done : Status::Failed;
    }
    const int Error = SSL_get_error(Ssl, Result);
    if (Error == SSL_ERROR_WANT_READ || Error == SSL_ERROR_WANT_WRITE)
    {
        return Status::Pending;
    }
    const long Verify = SSL_get_verify_result(Ssl);
    LastError = Verify != X509_V_OK ? X509_verify_cert_error_string(Verify) : OpenSslErrors();
    return Status::Failed;
}

void TlsSession::PushCipherText(const char* Data, std::size_t Count)
{
    BIO_write(Incoming, Data, static_cast<int>(Count));
}

void TlsSession::TakeCipherText(std::string& Out)
{
    char Buffer[16 * 1024];
    int Count = 0;
    while ((Count = BIO_read(Outgoing, Buffer, sizeof(Buffer))) > 0)
    {
        Out.append(Buffer, static_cast<std::size_t>(Count));
    }
}

bool TlsSession::Write(std::string_view Plain)
{
    while (!Plain.empty())
    {
        const int Written = SSL_write(Ssl, Plain.data(), static_cast<int>(Plain.size()));
        if (Written <= 0)
        {
            LastError = OpenSslErrors();
            return false;
        }
        Plain.remove_prefix(static_cast<std::size_t>(Written));
    }
    return true;
}

int TlsSession::Read(char* Buffer, int Size)
{
    const int Count = SSL_read(Ssl, Buffer, Size);
    if (Count > 0)
    {
        return Count;
    }
    const int Error = SSL_get_error(Ssl, Count);
    if (Error == SSL_ERROR_WANT_READ || Error == SSL_ERROR_WANT_WRITE)
    {
        return 0;
    }
    LastError = Error == SSL_ERROR_ZERO_RETURN ? "closed by the server" : OpenSslErrors();
    return -1;
}

std::string TlsSession::ErrorText() const
{
    return LastError;
}
} // namespace Xmpp
