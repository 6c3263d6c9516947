// NETDOWNLOAD against a small HTTP server on loopback, played by the test.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "net/net_commands.h"
#include "tests/net/loopback.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"

namespace {

// How the server ends its single connection after the last chunk: kClose takes no step of its own,
// kReset resets the connection, and kSilence keeps it open until the client closes.
enum class Ending { kClose, kReset, kSilence };

// Serves one request: reads it up to its empty line, sends the chunks one
// by one (a pause between them, so they arrive apart) and ends as told.
class HttpServer {
 public:
  // The listener is set up before the thread starts, so Port is valid as soon as the constructor
  // returns and the client can connect at once.
  HttpServer(std::vector<std::string> chunks, Ending ending) : chunks_(std::move(chunks)), ending_(ending) {
    listener_.Listen();
    thread_ = std::thread([this] { Serve(); });
  }
  // The destructor waits for Serve to finish; with kSilence that can mean until the client closes
  // or 40 seconds pass.
  ~HttpServer() { thread_.join(); }
  int Port() const { return listener_.Port(); }
  const std::string& Request() const { return request_; }

 private:
  void Serve() {
    RawSocket connection = listener_.Accept();
    if (!connection.Valid()) return;
    // The request is read one byte at a time, so reading stops right at the first \r\n\r\n; a
    // failed read ends Serve without any reply.
    while (request_.find("\r\n\r\n") == std::string::npos) {
      const std::optional<std::string> byte = connection.ReadBytes(1);
      if (!byte) return;
      request_ += *byte;
    }
    for (const std::string& chunk : chunks_) {
      connection.SendBytes(chunk);
      // The 20 ms pause keeps chunks apart, which EmptyLineSplitAcrossReads and BodyInManyChunks
      // rely on.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (ending_ == Ending::kReset) connection.Reset();
    if (ending_ == Ending::kSilence) connection.WaitClosed(std::chrono::seconds(40));
  }

  RawSocket listener_;
  std::vector<std::string> chunks_;
  Ending ending_;
  std::string request_;
  std::thread thread_;
};

using DownloadTest = ScratchDirectoryTest;

// In these tests NETDOWNLOAD returns 1.0 when the server closes normally and 0.0 on a reset, on
// silence or for a refused request.
double Download(const HttpServer& server, const char* path, const char* file) {
  return NETDOWNLOAD("127.0.0.1", path, server.Port(), file);
}

TEST_F(DownloadTest, SendsTheRequestAndSavesTheBodyAfterTheHeader) {
  HttpServer server({"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nabc"}, Ending::kClose);
  EXPECT_EQ(Download(server, "/files/a.txt", "saved.txt"), 1.0);
  // The request uses HTTP/1.0 with no space after Host:, and the path goes out exactly as given.
  EXPECT_EQ(server.Request(),
            "GET /files/a.txt HTTP/1.0\r\nHost:127.0.0.1\r\nAccept: */*\r\nUser-Agent: Morvane game\r\n\r\n");
  EXPECT_EQ(ReadFile("saved.txt"), "abc");
}

struct ResponseCase {
  const char* name;
  std::vector<std::string> chunks;
  std::string body;
};

// Test names show the case by its name.
void PrintTo(const ResponseCase& testCase, std::ostream* out) { *out << testCase.name; }

class ResponseTest : public DownloadTest, public testing::WithParamInterface<ResponseCase> {};

TEST_P(ResponseTest, SavesWhatFollowsTheFirstEmptyLine) {
  HttpServer server(GetParam().chunks, Ending::kClose);
  EXPECT_EQ(Download(server, "/x", "out.bin"), 1.0);
  EXPECT_EQ(ReadFile("out.bin"), GetParam().body);
}

// NoEmptyLine saves an empty file because the body never starts; NotFoundWithABody shows the
// status code is not checked; BareLineFeeds shows that a bare \n\n also ends the header.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResponseTest,
    testing::Values(ResponseCase{"BareLineFeeds", {"HTTP/1.0 200 OK\nServer: t\n\nbody\n\nmore"}, "body\n\nmore"},
                    ResponseCase{"EmptyLineSplitAcrossReads", {"HTTP/1.0 200 OK\r\n", "\r\nsplit"}, "split"},
                    ResponseCase{"NoEmptyLine", {"HTTP/1.0 200 OK\r\nServer: t\r\n"}, ""},
                    ResponseCase{"NotFoundWithABody", {"HTTP/1.0 404 Not Found\r\n\r\n", "missing"}, "missing"},
                    ResponseCase{"BodyInManyChunks", {"HTTP/1.0 200 OK\r\n\r\n", "one,", "two,", "three"},
                                 "one,two,three"}),
    [](const testing::TestParamInfo<ResponseCase>& info) { return std::string(info.param.name); });

TEST_F(DownloadTest, AnExistingFileOfAnotherCaseIsTheOneReplaced) {
  WriteFile("Saved.TXT", "old contents");
  HttpServer server({"HTTP/1.0 200 OK\r\n\r\nnew"}, Ending::kClose);
  EXPECT_EQ(Download(server, "/n", "saved.txt"), 1.0);
  // Only Saved.TXT is listed, so the download matched the existing name regardless of case and
  // wrote into it instead of adding saved.txt.
  EXPECT_EQ(ListNames("."), std::vector<std::string>{"Saved.TXT"});
  EXPECT_EQ(ReadFile("Saved.TXT"), "new");
}

TEST_F(DownloadTest, ABrokenConnectionKeepsThePartReceived) {
  HttpServer server({"HTTP/1.0 200 OK\r\n\r\npart"}, Ending::kReset);
  // A reset after part of the body makes the download return 0.0 but leaves the bytes already
  // received in the file.
  EXPECT_EQ(Download(server, "/p", "part.bin"), 0.0);
  EXPECT_EQ(ReadFile("part.bin"), "part");
}

TEST_F(DownloadTest, AServerThatStaysSilentEndsTheDownloadWithZero) {
  HttpServer server({"HTTP/1.0 200 OK\r\n\r\nstart"}, Ending::kSilence);
  // The server keeps the connection open without sending more; the download still ends with 0.0
  // and keeps the received start.
  EXPECT_EQ(Download(server, "/s", "silent.bin"), 0.0);
  EXPECT_EQ(ReadFile("silent.bin"), "start");
}

struct RefusedCase {
  const char* name;
  std::string server;
  std::string path;
};

// Test names show the case by its name.
void PrintTo(const RefusedCase& testCase, std::ostream* out) { *out << testCase.name; }

class RefusedRequestTest : public DownloadTest, public testing::WithParamInterface<RefusedCase> {};

// Nothing is sent and the existing file stays as it was.
TEST_P(RefusedRequestTest, IsRefusedBeforeTheFileIsTouched) {
  WriteFile("kept.txt", "kept");
  // A listening socket gives a port that would accept a connection, so the 0.0 cannot come from an
  // unreachable port.
  RawSocket listener;
  ASSERT_TRUE(listener.Listen());
  // An empty server in a case means the loopback address.
  const std::string server = GetParam().server.empty() ? "127.0.0.1" : GetParam().server;
  EXPECT_EQ(NETDOWNLOAD(server.c_str(), GetParam().path.c_str(), listener.Port(), "kept.txt"), 0.0);
  EXPECT_EQ(ReadFile("kept.txt"), "kept");
}

// PathTooLongForTheRequest uses a path of 4097 characters: one slash and 4096 letters.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRequestTest,
    testing::Values(RefusedCase{"PathWithALineEnd", "", "/a HTTP/1.0\r\nX-Injected: 1\r\n\r\nGET /b"},
                    RefusedCase{"PathWithASpace", "", "/a b"},
                    RefusedCase{"ServerWithALineEnd", "127.0.0.1\r\nX-Injected: 1", "/a"},
                    RefusedCase{"PathTooLongForTheRequest", "", "/" + std::string(4096, 'l')}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
