// A controlling program of the client API, for the road: its SOAP client
// code is generated from the client's own schema in client mode, so that what
// it sends and reads is what the schema says, over the wire.
//
//   apidriver PORT
//
// One event connection asks for the next event again and again; one command
// connection sends the commands read on the standard input, one a line (the
// operation's name without "API:", then its arguments, separated by blanks).
// Every event is printed as one line "event <its print>", every answered
// command as "ok <name>", every fault as "fault <where> <text>"; the event
// connection's fault ends its loop. "Hangup CALLID FROMTAG TOTAG" names
// the dialog by its identity ("-" for an empty tag). "raw <text>" sends the text as a
// request's body on a connection of its own and prints its answer's fault.
// The driver ends at the end of its input.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "VRQClientAPIStub.h"
#include "VRQSoap/ClientApiContext.h"

namespace {

using namespace VRQClientAPI;

std::mutex printing;

void say(const std::string& line) {
  std::lock_guard<std::mutex> lock(printing);
  std::cout << line << std::endl;
}

// A print's lines folded into one, runs of blanks made one blank.
std::string oneLine(const std::string& text) {
  std::string line;
  bool blank = false;
  for (char c : text) {
    if (c == '\n' || c == ' ' || c == '\t') {
      blank = true;
      continue;
    }
    if (blank && !line.empty()) line += ' ';
    blank = false;
    line += c;
  }
  return line;
}

std::string faultOf(soap* context) {
  const char* text = soap_fault_string(context);
  const char** detail = soap_faultdetail(context);
  std::string line = text ? text : "unknown";
  if (detail && *detail) line += std::string(" (") + *detail + ")";
  return oneLine(line);
}

struct Context {
  Context() {
    soap_init(&context);
    VRQSoap::configureClientApiContext(context);
  }
  ~Context() {
    soap_destroy(&context);
    soap_end(&context);
    soap_done(&context);
  }
  soap context;
};

void eventLoop(const std::string endpoint) {
  Context connection;
  for (;;) {
    API__GetNextEventResponse response{};
    if (soap_call_API__GetNextEvent(&connection.context, endpoint.c_str(), "", response) != SOAP_OK) {
      say("fault event " + faultOf(&connection.context));
      return;
    }
    if (response.event) {
      std::ostringstream printed;
      response.event->print(printed, "");
      say("event " + oneLine(printed.str()));
    } else {
      say("event none");
    }
    soap_destroy(&connection.context);
    soap_end(&connection.context);
  }
}

std::wstring wide(const std::string& utf8) {
  // The arguments are ASCII on the road; anything else goes byte by byte.
  return std::wstring(utf8.begin(), utf8.end());
}

// The rest of the line after the words already read.
std::string restOf(std::istringstream& words) {
  std::string rest;
  std::getline(words, rest);
  const auto first = rest.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : rest.substr(first);
}

// Sends `body` inside an envelope on a connection of its own.
void sendRaw(const std::string& endpoint, const std::string& body) {
  Context connection;
  soap* c = &connection.context;
  const std::string envelope =
      "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:API=\"urn:quenby:client-api\"><SOAP-ENV:Body>" +
      body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
  c->http_content = "text/xml";
  if (soap_connect_command(c, SOAP_POST_FILE, endpoint.c_str(), "") || soap_send_raw(c, envelope.data(), envelope.size()) ||
      soap_end_send(c)) {
    say("fault raw " + faultOf(c));
    return;
  }
  if (soap_begin_recv(c) || soap_envelope_begin_in(c) || soap_recv_header(c) || soap_body_begin_in(c)) {
    say("fault raw " + faultOf(c));
    return;
  }
  if (soap_recv_fault(c, 1) != SOAP_OK) {
    say("fault raw " + faultOf(c));
    return;
  }
  say("ok raw");
}

// One command; false when the name is not known.
bool command(soap* c, const std::string& endpoint, const std::string& name, std::istringstream& words) {
  const char* at = endpoint.c_str();
  API__NoOutputResponse r;
  int result = SOAP_OK;
  if (name == "GetLoginStatus") {
    result = soap_call_API__GetLoginStatus(c, at, "", r);
  } else if (name == "Login") {
    int autoSignInOverride = 0;
    words >> autoSignInOverride;
    result = soap_call_API__Login(c, at, "", autoSignInOverride != 0, r);
  } else if (name == "Logout") {
    result = soap_call_API__Logout(c, at, "", r);
  } else if (name == "SetPassword") {
    result = soap_call_API__SetPassword(c, at, "", wide(restOf(words)), r);
  } else if (name == "SetAutoSignIn") {
    int remember = 0, automatic = 0;
    words >> remember >> automatic;
    result = soap_call_API__SetAutoSignIn(c, at, "", remember != 0, automatic != 0, r);
  } else if (name == "RequestPresenceReports") {
    result = soap_call_API__RequestPresenceReports(c, at, "", r);
  } else if (name == "SetSelfPresence") {
    int state = 0;
    words >> state;
    result = soap_call_API__SetSelfPresence(c, at, "", state, wide(restOf(words)), r);
  } else if (name == "NewCall") {
    API__NewCallParams params;
    params.contact = wide(restOf(words));
    params.video = false;
    params.quality = AQCurrentQuality;
    params.autohold = true;
    params.voiceMail = false;
    params.relatedCall.lastCseq = 0;
    result = soap_call_API__NewCall(c, at, "", &params, r);
  } else if (name == "Hangup") {
    API__DialogId dialog;
    words >> dialog.callId >> dialog.fromTag >> dialog.toTag;
    // "-" stands for an empty tag.
    if (dialog.toTag == "-") dialog.toTag.clear();
    dialog.lastCseq = 0;
    result = soap_call_API__Hangup(c, at, "", &dialog, r);
  } else if (name == "SendIM") {
    std::string contact;
    words >> contact;
    result = soap_call_API__SendIM(c, at, "", wide(contact), wide(restOf(words)), r);
  } else if (name == "RetrieveCallLogs") {
    result = soap_call_API__RetrieveCallLogs(c, at, "", r);
  } else if (name == "DisplayOutgoingCalls") {
    result = soap_call_API__DisplayOutgoingCalls(c, at, "", r);
  } else if (name == "GetDndStatus") {
    result = soap_call_API__GetDndStatus(c, at, "", r);
  } else if (name == "ExitProcess") {
    result = soap_call_API__ExitProcess(c, at, "", r);
  } else {
    return false;
  }
  if (result == SOAP_OK) {
    say("ok " + name);
  } else {
    say("fault " + name + " " + faultOf(c));
    // A fault closes the connection; the next command opens another.
    soap_closesock(c);
  }
  soap_destroy(c);
  soap_end(c);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::atoi(argv[1]) <= 0) {
    std::cerr << "usage: apidriver PORT\n";
    return 2;
  }
  const std::string endpoint = std::string("http://127.0.0.1:") + argv[1] + "/";
  std::thread events(eventLoop, endpoint);
  // The event loop runs until its fault; the driver ends at the end of its
  // input without waiting for it.
  events.detach();
  Context commands;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string name;
    if (!(words >> name)) continue;
    if (name == "raw") {
      sendRaw(endpoint, restOf(words));
    } else if (!command(&commands.context, endpoint, name, words)) {
      say("fault " + name + " unknown command");
    }
  }
  std::_Exit(0);
}
