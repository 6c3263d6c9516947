/*
 * Answers the network queries from the runtime state; the player count comes from a request sent
 * to the host through the session.
 */
#include "lifecycle/network_queries.h"

#include "net/command_boundary.h"
#include "net/net_session.h"
#include "runtime/concat.h"
#include "runtime/runtime_state.h"

double NETREQUESTNUM() {
  return AtCommandBoundary([] {
    if (gRuntime.network == nullptr) return 0.0;
    NetFrame request;
    request.Start(NetFrameType::PlayerCount, kHostId, 0);
    // A failed request gives 0.0, the same as having no game.
    if (gRuntime.network->Request(request) == 0) return 0.0;
    return static_cast<double>(request.PayloadInt());
  });
}

BasicString NETLASTSENDER_S() { return IntToString(gRuntime.lastSenderId); }
