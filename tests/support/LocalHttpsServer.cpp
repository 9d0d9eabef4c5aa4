/*
 * Runs an httplib TLS server on its own listener thread, with a key and certificate made in
 * memory. The constructor builds the identity, hands it to the TLS context, binds a port, only
 * then starts the thread, and returns once the server runs. Request handlers run on server threads
 * while a test calls Set and TotalRequests, so one mutex covers the bodies and the request count.
 * The handshake count is atomic because the TLS callback raises it without that mutex.
 */
#include "tests/support/LocalHttpsServer.h"

#include "tests/support/HangLimit.h"

#include <csignal>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace nolt::test {

namespace {

constexpr const char* kHost = "127.0.0.1";

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct ExtensionFree {
    void operator()(X509_EXTENSION* extension) const { X509_EXTENSION_free(extension); }
};

void require(bool done, const char* step) {
    if (!done) {
        throw std::runtime_error(std::string("LocalHttpsServer: cannot ") + step);
    }
}

// Valid from an hour ago for a day, named and addressed 127.0.0.1, issued by itself.
std::unique_ptr<X509, CertificateFree> selfSigned(EVP_PKEY* key) {
    std::unique_ptr<X509, CertificateFree> certificate(X509_new());
    require(certificate != nullptr, "make a certificate");
    X509* cert = certificate.get();
    // X.509 counts versions from zero: 2 means version 3, the one that allows the extension added
    // below.
    require(X509_set_version(cert, 2) == 1, "set the certificate's version");
    require(ASN1_INTEGER_set(X509_get_serialNumber(cert), 1) == 1, "set the serial number");
    require(X509_gmtime_adj(X509_getm_notBefore(cert), -3600) != nullptr, "set the start of validity");
    require(X509_gmtime_adj(X509_getm_notAfter(cert), 86400) != nullptr, "set the end of validity");
    require(X509_set_pubkey(cert, key) == 1, "set the public key");
    X509_NAME* name = X509_get_subject_name(cert);
    require(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kHost), -1, -1,
                                       0) == 1,
            "name the certificate");
    require(X509_set_issuer_name(cert, name) == 1, "name the issuer");
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // Clients that check the host against the alternative names need the address here as an IP
    // entry; the common name alone does not serve them.
    std::unique_ptr<X509_EXTENSION, ExtensionFree> address(
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1"));
    require(address && X509_add_ext(cert, address.get(), -1) == 1, "add the address");
    // Signing comes last because the signature covers the fields and the extension set above; a
    // later change would invalidate it.
    require(X509_sign(cert, key, EVP_sha256()) > 0, "sign the certificate");
    return certificate;
}

// The server's TLS context carries its handshake counter as application data.
void onHandshakeStep(const SSL* ssl, int where, int /*ret*/) {
    // OpenSSL reports many kinds of event here, as bits of where; those without the start bit pass
    // uncounted.
    if ((where & SSL_CB_HANDSHAKE_START) == 0) {
        return;
    }
    auto* counter = static_cast<std::atomic<int>*>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(ssl)));
    ++*counter;
}

} // namespace

struct LocalHttpsServer::Identity {
    std::unique_ptr<EVP_PKEY, KeyFree> key{EVP_EC_gen("P-256")};
    std::unique_ptr<X509, CertificateFree> certificate;

    Identity() {
        require(key != nullptr, "make a key");
        certificate = selfSigned(key.get());
    }
};

LocalHttpsServer::LocalHttpsServer() : identity(std::make_unique<Identity>()) {
    // The setting is process-wide and outlasts the server. Without it, writing to a connection the
    // client has closed could end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    server = std::make_unique<httplib::SSLServer>([this](SSL_CTX& context) {
        SSL_CTX_set_app_data(&context, &handshakes);
        SSL_CTX_set_info_callback(&context, &onHandshakeStep);
        return SSL_CTX_use_certificate(&context, identity->certificate.get()) == 1 &&
               SSL_CTX_use_PrivateKey(&context, identity->key.get()) == 1;
    });
    require(server->is_valid(), "set up TLS");
    server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard guard(lock);
        // Counted before the lookup, so a request answered 404 counts too.
        ++total;
        const auto body = bodies.find(request.path);
        if (body == bodies.end()) {
            response.status = 404;
            return;
        }
        response.set_content(body->second, "application/json");
    });
    boundPort = server->bind_to_any_port(kHost);
    require(boundPort > 0, "find a free port on 127.0.0.1");
    listener = std::thread([this] { server->listen_after_bind(); });
    // The destructor does not run for a constructor that throws, and destroying a joinable
    // std::thread ends the process, so this path stops and joins by itself.
    if (!WaitUntil([this] { return server->is_running(); })) {
        server->stop();
        listener.join();
        throw std::runtime_error("LocalHttpsServer: the server did not start");
    }
}

LocalHttpsServer::~LocalHttpsServer() {
    // Stopping makes listen_after_bind return, so the join can finish before the members the
    // thread uses are destroyed.
    server->stop();
    if (listener.joinable()) {
        listener.join();
    }
}

void LocalHttpsServer::Set(const std::string& path, std::string body) {
    std::lock_guard guard(lock);
    bodies[path] = std::move(body);
}

// The path is appended as it is, so the caller supplies its leading slash.
std::string LocalHttpsServer::Url(std::string_view path) const {
    return "https://" + std::string(kHost) + ":" + std::to_string(boundPort) + std::string(path);
}

int LocalHttpsServer::TotalRequests() const {
    std::lock_guard guard(lock);
    return total;
}

} // namespace nolt::test
