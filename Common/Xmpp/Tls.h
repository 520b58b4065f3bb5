// TLS for the stream: the trusted roots, loaded off the game thread, and a client session that encrypts
// through memory buffers, so the socket stays the caller's and nothing blocks.
#pragma once

#include <cstddef>
#include <future>
#include <memory>
#include <string>
#include <string_view>

struct ssl_ctx_st;
struct ssl_st;
struct bio_st;

namespace Xmpp
{
// The system's roots and, when named, one more file of trusted certificates. Loading the system's roots
// takes tens of milliseconds, so it runs on a thread of its own; the stream waits for it without blocking.
class TlsTrust
{
public:
    // The trust for a CA file ("" for the system's roots alone), shared and loaded once per process.
    static std::shared_ptr<TlsTrust> Get(const std::string& CaFile);

    explicit TlsTrust(std::string CaFile);
    ~TlsTrust();
    TlsTrust(const TlsTrust&) = delete;
    TlsTrust& operator=(const TlsTrust&) = delete;

    bool IsReady() const;
    // After IsReady: the context, or null when the CA file could not be read (see Error).
    ssl_ctx_st* Context() const;
    const std::string& Error() const;

private:
    struct Loaded
    {
        ssl_ctx_st* Context = nullptr;
        std::string Error;
    };
    static Loaded Load(const std::string& CaFile);

    std::shared_future<Loaded> Result;
};

class TlsSession
{
public:
    // Host is what the server's certificate must name: a host name or a dotted IP address.
    TlsSession(ssl_ctx_st* Context, const std::string& Host);
    ~TlsSession();
    TlsSession(const TlsSession&) = delete;
    TlsSession& operator=(const TlsSession&) = delete;

    enum class Status
    {
        Pending,
        Done,
        Failed,
    };
    // Advances the handshake with what has arrived; Done once the server is verified.
    Status Handshake();
    // Bytes from the socket.
    void PushCipherText(const char* Data, std::size_t Count);
    // Bytes for the socket, appended to Out.
    void TakeCipherText(std::string& Out);
    bool Write(std::string_view Plain);
    // Decrypted bytes into Buffer: the count, 0 when none are ready, -1 when the session failed or closed.
    int Read(char* Buffer, int Size);
    // Why the handshake or a read failed.
    std::string ErrorText() const;

private:
    ssl_st* Ssl = nullptr;
    bio_st* Incoming = nullptr;
    bio_st* Outgoing = nullptr;
    std::string LastError;
};
} // namespace Xmpp
