#pragma once

#include <memory>
#include <string>

namespace quorvel::bench {

// The H188A sign-in written directly against libcurl, as the floor the adapter is measured
// against: one easy handle (connection and cookies kept), no bridge, no error texts.
class RawCurlSignIn {
 public:
  explicit RawCurlSignIn(std::string address);
  ~RawCurlSignIn();
  RawCurlSignIn(const RawCurlSignIn&) = delete;
  RawCurlSignIn& operator=(const RawCurlSignIn&) = delete;

  // Runs the five requests of a plain sign-in; answers the page token. Throws on any surprise.
  std::string sign_in(const std::string& username, const std::string& password);
  // Ends the router session so the next sign-in finds the login form again.
  void sign_out(const std::string& token);

 private:
  struct Answer {
    long status = 0;
    std::string body;
  };
  Answer request(const std::string& path, const std::string* body,
                 const std::string& extraHeader = {});

  std::string base_;
  struct Handle;
  std::unique_ptr<Handle> handle_;
};

}  // namespace quorvel::bench
