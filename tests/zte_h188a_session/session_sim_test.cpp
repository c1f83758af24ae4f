// The H188A session against the simulated router over real HTTPS on loopback.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

#include "routers/common/digest.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/zte-h188a/session/chain_errors.hpp"
#include "tests/zte_h188a_support/simulated_h188a.hpp"

namespace quorvel::router::h188a {
namespace {

using testing::H188aSimTest;
using testing::kPlainSignIn;

// The data tag of the idle-timeout page. Reads and posts both use it, and it shows up in the
// refused-post message checked further down and in the "GET menuData/..." request lines.
constexpr const char* kTimeoutTag = "web_login_timeout_lua.lua";

// Builds the form that applies an idle timeout; for example 7 becomes Timeout=7, which the router
// then stores as idle_timeout_minutes 7. The session adds the token as the last field itself (see
// form.back() below).
FormPairs idle_timeout_form(int minutes) {
  return {{"IF_ACTION", "Apply"},
          {"Timeout", std::to_string(minutes)},
          {"Btn_cancel_LoginTimeout", ""},
          {"Btn_apply_LoginTimeout", ""}};
}

// A read as the operations make it: prime the menu page, then fetch its data.
std::string read_idle_timeout_page(H188aSession& session) {
  // The menu page must be primed before its data is fetched. Priming refreshes the session token,
  // which the following fetch then sends.
  session.prime_menu_section("loginTimeoutMgr");
  return session.fetch_admin_data(kTimeoutTag);
}

// Uses the simulator with its default options.
class SessionSimTest : public H188aSimTest {};

// With no other admin signed in, sign-in is exactly five requests. In the log these are 0 the
// landing page, 1 the JSON login_entry GET sent as XHR, 2 the XML login_token GET, 3 the login
// POST and 4 the landing page again.
TEST_F(SessionSimTest, PlainSignInMakesTheDocumentedRequestsInOrder) {
  sign_in(*session_);
  EXPECT_EQ(request_lines(), kPlainSignIn);
  EXPECT_TRUE(session_->isAuthenticated());
  // After sign-in the session's token is the token the router put in its most recent page.
  EXPECT_EQ(session_->session_token(), sim_->router().current_page_token());
  EXPECT_EQ(session_->signed_in_user(), sim::kH188aDefaultUser);

  const auto log = sim_->request_log();
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[1].accept, "application/json, text/javascript, */*; q=0.01");
  EXPECT_EQ(log[1].requested_with, "XMLHttpRequest");
  EXPECT_EQ(log[2].accept, "application/xml, text/xml, */*; q=0.01");
  EXPECT_EQ(log[3].content_type, "application/x-www-form-urlencoded; charset=UTF-8");
  // The login form's fields come in a fixed order: Password, Username, _sessionTOKEN, action.
  ASSERT_EQ(log[3].form.size(), 4u);
  EXPECT_EQ(log[3].form[0].first, "Password");
  EXPECT_EQ(log[3].form[0].second.size(), 64u);  // lower-case hex SHA-256
  EXPECT_EQ(log[3].form[1], (std::pair<std::string, std::string>{"Username", "admin"}));
  EXPECT_EQ(log[3].form[2].first, "_sessionTOKEN");
  EXPECT_EQ(log[3].form[3], (std::pair<std::string, std::string>{"action", "login"}));
}

// Signs in first, so the test shows that a failed authenticate also ends the session that was
// already open.
TEST_F(SessionSimTest, WrongPasswordIsInvalidCredentialsAndLeavesTheSessionSignedOut) {
  sign_in(*session_);
  try {
    session_->authenticate(sim::kH188aDefaultUser, "wrong", nullptr);
    FAIL() << "a wrong password signed in";
  } catch (const InvalidCredentialsException& error) {
    EXPECT_EQ(std::string(error.what()), "Invalid router credentials");
    // One wrong password stays below the simulator's default lock threshold, so no locking time is
    // reported.
    EXPECT_EQ(error.lockingTime(), std::nullopt);
  }
  EXPECT_FALSE(session_->isAuthenticated());
  EXPECT_FALSE(session_->session_token().has_value());
}

// The queued read meets the expired session, signs in again with the kept credentials and then
// retries. Only one login POST may appear.
TEST_F(SessionSimTest, ExpiredSessionIsRecoveredByOneSignInInsideTheOperation) {
  sign_in(*session_);
  sim_->router().expire_sessions();
  // Clearing the log here means the count only sees the login made by the recovery.
  sim_->clear_request_log();
  const std::string page = session_->queued([&] { return read_idle_timeout_page(*session_); });
  EXPECT_NE(page.find("Timeout"), std::string::npos);
  EXPECT_EQ(count("POST loginData/login_entry"), 1u);
  EXPECT_TRUE(session_->isAuthenticated());
}

TEST_F(SessionSimTest, OperationWithoutAnySessionFailsAsNotAuthenticated) {
  // Never signed in: no credentials to sign in again with.
  EXPECT_THROW(session_->queued([&] { return read_idle_timeout_page(*session_); }),
               NotAuthenticatedException);
  // Called outside queued(), the fetch raises the raw expiry; only the queued path turns it into
  // NotAuthenticated.
  EXPECT_THROW(session_->fetch_admin_data(kTimeoutTag), SessionExpiredError);
  // Only the menu GET of the queued attempt reaches the router. Neither the direct fetch nor any
  // sign-in sends a request.
  EXPECT_EQ(request_lines(), (std::vector<std::string>{"GET menuView/loginTimeoutMgr"}));
}

// with_recovery retries the body once after signing in again. When the body expires a second time
// the caller gets NotAuthenticated instead of a third attempt.
TEST_F(SessionSimTest, SecondExpiryInARowBecomesNotAuthenticated) {
  sign_in(*session_);
  int attempts = 0;
  EXPECT_THROW(session_->with_recovery([&]() -> int {
    ++attempts;
    throw SessionExpiredError();
  }),
               NotAuthenticatedException);
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(count("POST loginData/login_entry"), 2u);  // the first sign-in and one re-login
}

// The router's password changes and the session expires. The re-login with the kept credentials is
// refused, and the operation fails with that sign-in error rather than with the expiry.
TEST_F(SessionSimTest, FailedReloginFailsTheOperationWithItsOwnError) {
  sign_in(*session_);
  sim_->mutate_state([](sim::h188a::H188aState& state) { state.admin_password = "changed"; });
  sim_->router().expire_sessions();
  EXPECT_THROW(session_->queued([&] { return read_idle_timeout_page(*session_); }),
               InvalidCredentialsException);
  EXPECT_FALSE(session_->isAuthenticated());
}

// The queue runs the two reads one after the other. The first recovers, and the second finds the
// new session already in place, so there is one login.
TEST_F(SessionSimTest, TwoQueuedOperationsMeetingAnExpiredSessionCauseOneSignIn) {
  sign_in(*session_);
  sim_->router().expire_sessions();
  sim_->clear_request_log();
  std::vector<std::thread> callers;
  // Atomic because both caller threads increment it.
  std::atomic<int> succeeded{0};
  for (int i = 0; i < 2; ++i) {
    callers.emplace_back([&] {
      session_->queued([&] { return read_idle_timeout_page(*session_); });
      ++succeeded;
    });
  }
  for (auto& caller : callers) caller.join();
  EXPECT_EQ(succeeded, 2);
  EXPECT_EQ(count("POST loginData/login_entry"), 1u);
}

// Reads the idle-timeout page through recovery; when the first attempt meets the expired session,
// `on_expired` runs before the expiry is raised, so a test can hold this caller there.
template <class OnExpired>
void read_with_recovery_pausing_at_expiry(H188aSession& session, OnExpired on_expired) {
  // Only the first attempt can pause; the retry that follows recovery reads straight through.
  bool first = true;
  session.with_recovery([&] {
    if (!first) return read_idle_timeout_page(session);
    first = false;
    try {
      return read_idle_timeout_page(session);
    } catch (const SessionExpiredError&) {
      // The hook runs before the expiry is rethrown, so with_recovery only sees the expiry once
      // the test lets this caller go.
      on_expired();
      // Rethrowing the same SessionExpiredError is what makes with_recovery start a recovery.
      throw;
    }
  });
}

// This calls with_recovery directly, bypassing the queue, so the two callers really run at the
// same time. Both are held at their expiry until the other one is there too, and they must still
// share one sign-in.
TEST_F(SessionSimTest, ConcurrentRecoveriesOutsideTheQueueShareOneSignIn) {
  sign_in(*session_);
  sim_->router().expire_sessions();
  sim_->clear_request_log();
  // A count of 2 makes each caller wait in arrive_and_wait until both have met the expired
  // session.
  std::latch both_expired(2);
  std::vector<std::thread> callers;
  std::atomic<int> succeeded{0};
  for (int i = 0; i < 2; ++i) {
    callers.emplace_back([&] {
      // Both callers hold an expired answer before either starts the re-login.
      read_with_recovery_pausing_at_expiry(*session_, [&] { both_expired.arrive_and_wait(); });
      ++succeeded;
    });
  }
  for (auto& caller : callers) caller.join();
  EXPECT_EQ(succeeded, 2);
  EXPECT_EQ(count("POST loginData/login_entry"), 1u);
}

// The slower caller met the expiry before the faster one signed in again, but asks for recovery
// only after that re-login has finished: it must retry on the new session, not sign in once more.
TEST_F(SessionSimTest, ACallerWhoseExpiryPredatesAFinishedReLoginDoesNotSignInAgain) {
  sign_in(*session_);
  sim_->router().expire_sessions();
  sim_->clear_request_log();
  // slow_caller_expired tells the main thread that the slow caller is holding an expired answer.
  // fast_caller_done keeps it held until the main thread's re-login has finished.
  std::latch slow_caller_expired(1);
  std::latch fast_caller_done(1);
  std::thread slow_caller([&] {
    read_with_recovery_pausing_at_expiry(*session_, [&] {
      slow_caller_expired.count_down();
      fast_caller_done.wait();
    });
  });
  // Waiting here makes sure the slow caller's expiry comes before the main thread's recovery.
  slow_caller_expired.wait();
  // The main thread plays the fast caller: it meets the expiry itself and signs in again.
  session_->with_recovery([&] { return read_idle_timeout_page(*session_); });
  // Releasing the slow caller now means its recovery request comes after a re-login that has
  // already finished.
  fast_caller_done.count_down();
  slow_caller.join();
  // The single login is the main thread's, so the slow caller retried on the session that re-login
  // made.
  EXPECT_EQ(count("POST loginData/login_entry"), 1u);
}

// The router tells acceptance by errId. With 0 the new timeout is stored; with a refusal the
// session raises OperationFailedException, and the message names the tag and the errId.
TEST_F(SessionSimTest, RouterAcceptanceOfAPostByErrorId) {
  sign_in(*session_);
  const std::string answer = session_->queued(
      [&] { return session_->apply_post("loginTimeoutMgr", kTimeoutTag, idle_timeout_form(7)); });
  EXPECT_EQ(sim_->state().idle_timeout_minutes, 7);
  // The apply POST is the most recent request in the log.
  const auto posted = sim_->request_log().back();
  EXPECT_EQ(posted.error_id, 0);
  ASSERT_TRUE(posted.check_header.has_value());
  EXPECT_EQ(posted.form.back().first, "_sessionTOKEN");

  // Makes the router refuse only the next post, with errId -1.
  sim_->router().fail_next_post(-1);
  try {
    session_->queued(
        [&] { return session_->apply_post("loginTimeoutMgr", kTimeoutTag, idle_timeout_form(9)); });
    FAIL() << "a refused post succeeded";
  } catch (const OperationFailedException& error) {
    EXPECT_EQ(std::string(error.what()),
              "applyPostRaw(web_login_timeout_lua.lua): rejected errId=-1");
  }
  // The refused post for 9 leaves the earlier value of 7 in place.
  EXPECT_EQ(sim_->state().idle_timeout_minutes, 7);
}

// Each primed page returns a new token, and that token replaces the session's token.
TEST_F(SessionSimTest, EveryPrimedPageRefreshesTheToken) {
  sign_in(*session_);
  const auto first = session_->session_token();
  const std::string primed = session_->prime_menu_section("statusMgr");
  EXPECT_EQ(session_->session_token(), primed);
  EXPECT_EQ(primed, sim_->router().current_page_token());
  // first is an optional, so primed is wrapped in one before the two are compared.
  EXPECT_NE(std::optional(primed), first);
  const auto log = sim_->request_log();
  // The prime request names the landing page on the simulator's address as its referer.
  EXPECT_EQ(log.back().referer, "https://" + sim_->address() + "/");
  EXPECT_NE(log.back().target.find("&_sessionTOKEN="), std::string::npos);
}

// The first extra item becomes _type, and each later "key=value" item is added as its own query
// pair. The session token always comes last.
TEST_F(SessionSimTest, DataFetchSendsTheTypeExtraParametersAndToken) {
  sign_in(*session_);
  sim_->clear_request_log();
  const std::string devices = session_->queued([&] {
    return session_->fetch_admin_data("accessdev_data", {"hiddenData", "DeveiceType=ALL"});
  });
  EXPECT_NE(devices.find("Instance"), std::string::npos);
  const auto log = sim_->request_log();
  // Called directly, so there is no prime request, only the data fetch.
  ASSERT_EQ(log.size(), 1u);
  ASSERT_EQ(log[0].query.size(), 4u);
  EXPECT_EQ(log[0].query[0], (std::pair<std::string, std::string>{"_type", "hiddenData"}));
  EXPECT_EQ(log[0].query[2], (std::pair<std::string, std::string>{"DeveiceType", "ALL"}));
  EXPECT_EQ(log[0].query[3].first, "_sessionTOKEN");
}

// Logout sends one POST to logout_entry with IF_LogOff and the token, sends no referer, and signs
// the request with a check header.
TEST_F(SessionSimTest, LogoutEndsTheRouterSessionAndForgetsTheCredentials) {
  sign_in(*session_);
  // Copied now, because logout clears the session's token.
  const auto token = *session_->session_token();
  sim_->clear_request_log();
  session_->logout();
  EXPECT_FALSE(session_->isAuthenticated());
  EXPECT_FALSE(session_->signed_in_user().has_value());
  EXPECT_FALSE(sim_->router().admin_session_active());
  const auto log = sim_->request_log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].method + " " + log[0].tag, "POST logout_entry");
  EXPECT_EQ(log[0].form, (sim::FormPairs{{"IF_LogOff", "1"}, {"_sessionTOKEN", token}}));
  EXPECT_FALSE(log[0].referer.has_value());
  // The check header is the SHA-256 hex of the URL-encoded form body. For a token T it is
  // sha256_hex("IF_LogOff=1&_sessionTOKEN=T").
  EXPECT_EQ(log[0].check_header, sha256_hex("IF_LogOff=1&_sessionTOKEN=" + token));

  // Signed out: nothing left to send, and no re-login without credentials.
  session_->logout();
  // The second logout has no session left, so it sends nothing.
  EXPECT_EQ(sim_->request_log().size(), 1u);
  // With the credentials forgotten, a recovery even at the current sign-in generation cannot sign
  // in again.
  EXPECT_THROW(session_->recover_session(session_->sign_in_generation()),
               NotAuthenticatedException);
}

TEST_F(SessionSimTest, DroppedSessionSignsInAgainWithTheKeptCredentials) {
  // As after a reboot: the router forgot the session, the console kept the credentials.
  sign_in(*session_);
  // This forgets only the session on the console side. The router is then expired as well, so both
  // sides agree.
  session_->drop_session();
  sim_->router().expire_sessions();
  EXPECT_FALSE(session_->isAuthenticated());
  session_->queued([&] { return read_idle_timeout_page(*session_); });
  EXPECT_TRUE(session_->isAuthenticated());

  // As after an admin password change: the credentials are gone too.
  session_->drop_session_and_credentials();
  // With the credentials also gone, the expired read has nothing to sign in with.
  sim_->router().expire_sessions();
  EXPECT_THROW(session_->queued([&] { return read_idle_timeout_page(*session_); }),
               NotAuthenticatedException);
}

// serialize() runs operations one at a time in the order they arrived. An operation that throws
// passes its error to its own caller, and the operations behind it still run.
TEST_F(SessionSimTest, QueueRunsInArrivalOrderAndSurvivesAFailure) {
  sign_in(*session_);
  std::mutex orderMutex;
  std::vector<int> order;
  // These two latches hold operation 0 inside the queue so the others can line up behind it.
  std::latch first_running(1);
  std::latch release_first(1);
  auto record = [&](int id) {
    std::lock_guard lock(orderMutex);
    order.push_back(id);
  };

  std::vector<std::thread> callers;
  callers.emplace_back([&] {
    session_->serialize([&] {
      record(0);
      first_running.count_down();
      release_first.wait();
      return read_idle_timeout_page(*session_);
    });
  });
  // The later callers are only started once operation 0 is running, so it is surely first.
  first_running.wait();
  std::atomic<int> failures{0};
  // pending() counts the running operation too. When caller 3 has joined, it reads 4: operations 0
  // to 3.
  for (int id = 1; id <= 4; ++id) {
    callers.emplace_back([&, id] {
      try {
        session_->serialize([&] {
          record(id);
          // The second queued operation fails; those behind it still run.
          if (id == 2) throw OperationFailedException("boom");
          return read_idle_timeout_page(*session_);
        });
      } catch (const OperationFailedException&) {
        ++failures;
      }
    });
    // Each caller has taken its place in the queue before the next arrives.
    while (session_->queue().pending() < static_cast<std::size_t>(id + 1))
      std::this_thread::yield();
  }
  // Lets operation 0 finish, after which the waiting operations run in queue order.
  release_first.count_down();
  for (auto& caller : callers) caller.join();
  // Operation 2 records itself before it throws, so it still shows up in the order.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(failures, 1);
  // Once every caller has returned, nothing is left in the queue.
  EXPECT_EQ(session_->queue().pending(), 0u);
}

// Four threads each do three reads, which makes 12 reads of two requests each, 24 lines in all.
// Each menu GET must be followed straight away by its own data GET.
TEST_F(SessionSimTest, QueuedOperationsNeverInterleaveTheirRequests) {
  sign_in(*session_);
  sim_->clear_request_log();
  std::vector<std::thread> callers;
  for (int i = 0; i < 4; ++i) {
    callers.emplace_back([&] {
      for (int round = 0; round < 3; ++round) {
        session_->queued([&] { return read_idle_timeout_page(*session_); });
      }
    });
  }
  for (auto& caller : callers) caller.join();
  const auto lines = request_lines();
  // There are no login requests, because the session stays valid the whole time.
  ASSERT_EQ(lines.size(), 24u);
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    EXPECT_EQ(lines[i], "GET menuView/loginTimeoutMgr") << i;
    EXPECT_EQ(lines[i + 1], "GET menuData/" + std::string(kTimeoutTag)) << i;
  }
}

// This fixture is run once for each way the router can present the session to preempt. The style
// is passed to the simulator in the constructor.
class TakeoverSimTest : public H188aSimTest,
                        public ::testing::WithParamInterface<sim::h188a::PreemptStyle> {
 protected:
  TakeoverSimTest() : H188aSimTest(options_for(GetParam())) {}
  static sim::H188aOptions options_for(sim::h188a::PreemptStyle style) {
    sim::H188aOptions options;
    options.preempt_style = style;
    return options;
  }
};

// Another admin holds the router. Sign-in first posts a preempt, then runs the plain five-step
// chain.
TEST_P(TakeoverSimTest, DisplacesAnotherAdministratorThenSignsIn) {
  sim_->router().open_other_admin_session();
  sim_->clear_request_log();
  sign_in(*session_);
  const auto lines = request_lines();
  // At least seven lines: the first GET /, the preempt POST, and the five plain sign-in steps at
  // the end.
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "GET /");
  EXPECT_EQ(lines[1], "POST loginData/login_preempt");
  EXPECT_EQ(
      std::vector<std::string>(lines.end() - 5, lines.end()),
      (std::vector<std::string>{"GET /", "GET loginData/login_entry", "GET loginData/login_token",
                                "POST loginData/login_entry", "GET /"}));
  EXPECT_LE(lines.size(), 9u);  // at most three reloads

  const auto preempt = sim_->request_log()[1];
  ASSERT_EQ(preempt.form.size(), 2u);
  EXPECT_EQ(preempt.form[0].first, "preempt_sessid");
  EXPECT_EQ(preempt.form[1], (std::pair<std::string, std::string>{"action", "preempt"}));
  // The NoValue style gives the page no session id to read, so "1" is sent. The other styles must
  // yield a non-empty id taken from the page.
  if (GetParam() == sim::h188a::PreemptStyle::NoValue) {
    EXPECT_EQ(preempt.form[0].second, "1");
  } else {
    EXPECT_NE(preempt.form[0].second, "1");
    EXPECT_FALSE(preempt.form[0].second.empty());
  }
  EXPECT_TRUE(session_->isAuthenticated());
  EXPECT_EQ(session_->session_token(), sim_->router().current_page_token());
}

// The name generator turns each style into the name suffix of its test.
INSTANTIATE_TEST_SUITE_P(PreemptStyles, TakeoverSimTest,
                         ::testing::Values(sim::h188a::PreemptStyle::HiddenInput,
                                           sim::h188a::PreemptStyle::ScriptValue,
                                           sim::h188a::PreemptStyle::NoValue),
                         [](const ::testing::TestParamInfo<sim::h188a::PreemptStyle>& info) {
                           switch (info.param) {
                             case sim::h188a::PreemptStyle::HiddenInput:
                               return "HiddenInput";
                             case sim::h188a::PreemptStyle::ScriptValue:
                               return "ScriptValue";
                             case sim::h188a::PreemptStyle::NoValue:
                               return "NoValue";
                           }
                           // The switch has no default, so a value outside the listed styles falls
                           // through to this name.
                           return "Unknown";
                         });

// The router locks after a single wrong password, for 30 seconds.
class LockSimTest : public H188aSimTest {
 protected:
  LockSimTest() : H188aSimTest(options()) {}
  static sim::H188aOptions options() {
    sim::H188aOptions options;
    options.lock_threshold = 1;
    options.locking_time = std::chrono::seconds(30);
    return options;
  }
};

// Tries a wrong password at most twice and stops as soon as a locking time is reported.
TEST_F(LockSimTest, LockedRouterReportsItsLockingTime) {
  std::optional<std::int64_t> lockingTime;
  std::string message;
  for (int attempt = 0; attempt < 2 && !lockingTime; ++attempt) {
    try {
      session_->authenticate(sim::kH188aDefaultUser, "wrong", nullptr);
      FAIL() << "a wrong password signed in";
    } catch (const InvalidCredentialsException& error) {
      lockingTime = error.lockingTime();
      message = error.what();
    }
  }
  EXPECT_EQ(lockingTime, 30);
  // When locked, the message adds the locking time in seconds to the plain credentials message.
  EXPECT_EQ(message, "Invalid router credentials (router locked for 30s)");
  // While locked even the right password is refused with the lock.
  EXPECT_THROW(sign_in(*session_), InvalidCredentialsException);
  EXPECT_FALSE(session_->isAuthenticated());
}

// A GET of logout_entry leaves the admin session open, so a later sign-in finds an admin shell
// that is still open.
class AdoptionSimTest : public H188aSimTest {
 protected:
  AdoptionSimTest() : H188aSimTest(options()) {}
  static sim::H188aOptions options() {
    sim::H188aOptions options;
    options.get_logout_ends_session = false;
    return options;
  }
};

// The second session adopts the open shell. It posts no credentials, which is why even a wrong
// password ends signed in.
TEST_F(AdoptionSimTest, OpenAdminShellIsAdoptedWithoutPostingCredentials) {
  sign_in(*session_);
  // A second sign-in of the console finds its own admin shell still open.
  auto second = new_session();
  sim_->clear_request_log();
  // The password here is wrong on purpose. Since no login POST is made, it is never checked.
  second->authenticate(sim::kH188aDefaultUser, "not even the right password", nullptr);
  const auto lines = request_lines();
  EXPECT_EQ(lines, (std::vector<std::string>{"GET /", "GET loginData/logout_entry", "GET /",
                                             "GET /", "GET /"}));
  EXPECT_EQ(count("POST loginData/login_entry"), 0u);
  EXPECT_TRUE(second->isAuthenticated());
  EXPECT_EQ(second->session_token(), sim_->router().current_page_token());
}

}  // namespace
}  // namespace quorvel::router::h188a
