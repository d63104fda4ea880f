/*
 * Posts to a local HTTPS server whose certificate is signed by its own key, and checks that
 * CurlHttp fails the request over the certificate. The certificate is built first, handed to the
 * server and lives until the test ends. A counter in the route handler shows whether the request
 * got past the handshake. It is atomic because the server handles requests away from the test's
 * thread.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <memory>

#include "platform/CurlHttp.h"
#include "platform/LoopbackServer.h"
#include "platform/PollUntilDone.h"

using ::testing::HasSubstr;

namespace {

// A certificate for 127.0.0.1 signed by its own key: right for the address, trusted by
// no one, so only the trust check can turn a request away.
class SelfSignedCertificate {
public:
    SelfSignedCertificate() : key(EVP_EC_gen("P-256"), &EVP_PKEY_free), certificate(X509_new(), &X509_free) {
        // X.509 counts versions from zero: 2 means version 3, which extensions require.
        X509_set_version(certificate.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
        // Starting a minute in the past keeps a small clock difference from making the certificate
        // "not yet valid", which would fail the request for another reason.
        X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 60 * 60);
        X509_set_pubkey(certificate.get(), key.get());
        X509_NAME* name = X509_get_subject_name(certificate.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // The issuer name is a copy, so the subject must be filled in before this.
        X509_set_issuer_name(certificate.get(), name);
        AddExtension(NID_subject_alt_name, "IP:127.0.0.1");
        // The signature covers the fields set above, so signing comes last.
        X509_sign(certificate.get(), key.get(), EVP_sha256());
    }
    X509* Certificate() const { return certificate.get(); }
    EVP_PKEY* Key() const { return key.get(); }

private:
    void AddExtension(int nid, const char* value) {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        // The certificate stores its own copy, so the extension is freed here.
        X509_add_ext(certificate.get(), extension, -1);
        X509_EXTENSION_free(extension);
    }

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key;
    std::unique_ptr<X509, decltype(&X509_free)> certificate;
};

TEST(CurlHttps, AServerWhoseCertificateNobodyTrustsIsNeverSentTheRequest) {
    SelfSignedCertificate certificate;
    ASSERT_NE(certificate.Key(), nullptr);
    auto tls = std::make_unique<httplib::SSLServer>(certificate.Certificate(), certificate.Key());
    ASSERT_TRUE(tls->is_valid());
    LoopbackServer server(std::move(tls), "https");
    std::atomic<int> handled = 0;
    server.Routes().Post("/api", [&](const httplib::Request&, httplib::Response& response) {
        ++handled;
        response.set_content("{}", "application/json");
    });
    server.Start();

    CurlHttp http;
    auto request =
        http.Post(server.Url("/api"), R"({"gift_code":"X"})", {{"Content-Type", "application/json"}});
    ASSERT_TRUE(PollUntilDone(http, {request}));
    EXPECT_FALSE(request->ok);
    EXPECT_THAT(request->error, HasSubstr("certificate"));
    EXPECT_EQ(handled, 0);
}

}  // namespace
