/*
 * Checks the POSIX lock file that lets one copy of a program run per user. The first tests need no
 * lock: they follow a caption into a file name and that name into a path, in the runtime folder or
 * in /tmp. The SingleCopy tests then take real locks in a temporary folder made afresh for each
 * test, and LockFallback adds the choice between that folder and /tmp. Acquired, HeldElsewhere and
 * Failed are kept apart throughout, as only a Failed folder leads on to /tmp.
 */
#include "kit/system/single_copy_posix.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

using kit::SingleCopyLock;
using Result = kit::SingleCopyLock::Result;
namespace fs = std::filesystem;

struct NameCase {
  const char* name;            // of the case
  const char* caption;
  const char* expectedPrefix;  // what survives of the caption
  bool hashed;                 // a hash follows when anything was changed
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the caption instead of
// the struct's raw bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << '"' << c.caption << '"'; }

class LockName : public testing::TestWithParam<NameCase> {};

TEST_P(LockName, IsASafeFileName) {
  const std::string name = kit::LockFileName(GetParam().caption);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // With the size check below, an unhashed name has to equal its prefix exactly.
  EXPECT_EQ(name.rfind(GetParam().expectedPrefix, 0), 0u) << name;
  EXPECT_EQ(name.size() > std::string(GetParam().expectedPrefix).size(), GetParam().hashed) << name;
  EXPECT_FALSE(name.empty());
  EXPECT_LE(name.size(), 64u + 9u);
  // The cast matters because isalnum is undefined for negative values, which a plain char above
  // 0x7F may have.
  for (char c : name) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << name;
}

// Replacement goes byte by byte: the three Japanese characters take three bytes each and give nine
// underscores. The empty caption has no prefix to keep, so its name is all suffix.
INSTANTIATE_TEST_SUITE_P(Captions, LockName,
                         testing::Values(NameCase{"Plain", "Quintarel", "Quintarel", false},
                                         NameCase{"ClimbingPath", "../../etc/passwd", "______etc_passwd-", true},
                                         NameCase{"Space", "My Game", "My_Game-", true},
                                         NameCase{"LeadingDot", ".hidden", "_hidden-", true},
                                         NameCase{"Japanese", "\xe3\x82\xb2\xe3\x83\xbc\xe3\x83\xa0", "_________-",
                                                  true},
                                         NameCase{"Empty", "", "", true}),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// In the first two pairs the odd byte turns into an underscore, giving a_b on both sides, so only
// the suffix can tell them apart.
TEST(LockName, CaptionsThatSanitiseAlikeStayApart) {
  EXPECT_NE(kit::LockFileName("a b"), kit::LockFileName("a_b"));
  EXPECT_NE(kit::LockFileName("a b"), kit::LockFileName("a/b"));
  EXPECT_NE(kit::LockFileName(std::string(70, 'x')), kit::LockFileName(std::string(71, 'x')));
}

TEST(LockPath, UsesTheRuntimeFolderWhenThereIsOne) {
  EXPECT_EQ(kit::LockPathFor("Quintarel", "/run/user/1000", 1000), "/run/user/1000/Quintarel.lock");
}

// Null, empty and relative folders all count as having none. /tmp is shared between users, so the
// user id goes into the name there.
TEST(LockPath, FallsBackToTmpWithTheUserId) {
  EXPECT_EQ(kit::LockPathFor("Quintarel", nullptr, 1000), "/tmp/Quintarel-1000.lock");
  EXPECT_EQ(kit::LockPathFor("Quintarel", "", 1000), "/tmp/Quintarel-1000.lock");
  EXPECT_EQ(kit::LockPathFor("Quintarel", "relative/dir", 42), "/tmp/Quintarel-42.lock");
}

class SingleCopy : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/single-copy-test-XXXXXX";
    // mkdtemp writes the final name over the X's, so the pattern has to be a writable array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/Quintarel.lock";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string dir_;
  std::string path_;
  std::string reason_;
};

// Both locks live in one process, so the refusal has to work between objects too; a classic fcntl
// record lock alone would grant the second request.
TEST_F(SingleCopy, ASecondLockIsRefusedWhileTheFirstIsHeld) {
  SingleCopyLock first, second;
  ASSERT_EQ(first.Acquire(path_, getuid(), &reason_), Result::Acquired) << reason_;
  EXPECT_EQ(second.Acquire(path_, getuid(), &reason_), Result::HeldElsewhere);
  EXPECT_FALSE(second.held());
  EXPECT_EQ(first.Acquire(path_, getuid(), &reason_), Result::Acquired) << "the holder asks again";

  first.Release();
  EXPECT_EQ(second.Acquire(path_, getuid(), &reason_), Result::Acquired) << reason_;
}

TEST_F(SingleCopy, MakesTheFileForItsUserAlone) {
  SingleCopyLock lock;
  ASSERT_EQ(lock.Acquire(path_, getuid(), &reason_), Result::Acquired) << reason_;
  struct stat info {};
  ASSERT_EQ(stat(path_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_uid, getuid());
}

// The system lets the lock go when its holder dies, however it dies.
TEST_F(SingleCopy, AnotherProcessHoldsItUntilItEnds) {
  // The child reports on ready and waits on release, which fixes the order without sleeps: it has
  // the lock before the parent tries, and keeps it until the parent has been refused.
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SingleCopyLock lock;
    std::string reason;
    // The outcome travels as a byte, since a failed assertion in the child would not reach the
    // parent's test result.
    const char ok = lock.Acquire(path_, getuid(), &reason) == Result::Acquired ? 'y' : 'n';
    (void)!write(ready[1], &ok, 1);
    char any;
    (void)!read(release[0], &any, 1);
    _exit(0);  // the lock is never released by hand
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');

  SingleCopyLock lock;
  EXPECT_EQ(lock.Acquire(path_, getuid(), &reason_), Result::HeldElsewhere);

  ASSERT_EQ(write(release[1], "x", 1), 1);
  int status = 0;
  // Waiting for the child to end comes before the retry; until then its descriptors, and the lock
  // with them, may still be open.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(lock.Acquire(path_, getuid(), &reason_), Result::Acquired) << reason_;
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

// The link dangles on purpose: an open that followed it with O_CREAT would create the target,
// which the last check would notice.
TEST_F(SingleCopy, DoesNotFollowALink) {
  const std::string target = dir_ + "/target";
  ASSERT_EQ(symlink(target.c_str(), path_.c_str()), 0);
  SingleCopyLock lock;
  EXPECT_EQ(lock.Acquire(path_, getuid(), &reason_), Result::Failed);
  EXPECT_NE(reason_.find(path_), std::string::npos) << reason_;
  EXPECT_FALSE(fs::exists(target)) << "the link's target was created";
}

TEST_F(SingleCopy, RefusesAFileOfAnotherUser) {
  // A file that exists already, as one planted in /tmp would; its owner is
  // not the user we ask for.
  SingleCopyLock maker;
  ASSERT_EQ(maker.Acquire(path_, getuid(), &reason_), Result::Acquired) << reason_;
  maker.Release();
  SingleCopyLock lock;
  EXPECT_EQ(lock.Acquire(path_, getuid() + 1, &reason_), Result::Failed);
  EXPECT_NE(reason_.find("another user"), std::string::npos) << reason_;
  EXPECT_FALSE(lock.held());
}

// A FIFO can be made without privileges, and opening one may block until its other end opens, so a
// hang here would also be a failure.
TEST_F(SingleCopy, RefusesSomethingThatIsNotAPlainFile) {
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
  SingleCopyLock lock;
  EXPECT_EQ(lock.Acquire(path_, getuid(), &reason_), Result::Failed);
  EXPECT_NE(reason_.find("not a plain file"), std::string::npos) << reason_;
}

TEST_F(SingleCopy, SaysWhyWhenTheFolderIsMissing) {
  SingleCopyLock lock;
  EXPECT_EQ(lock.Acquire(dir_ + "/missing/Quintarel.lock", getuid(), &reason_), Result::Failed);
  EXPECT_NE(reason_.find("No such file"), std::string::npos) << reason_;
}

// A runtime folder that cannot hold the lock is passed over for /tmp, where
// the copies started alike meet; a lock held in the folder is not.
class LockFallback : public SingleCopy {
 protected:
  // The /tmp files lie outside dir_, so they are removed by hand, for both user ids the tests ask
  // with. Removing a file that isn't there is no error. The base version has to be called
  // explicitly, or the temporary folder would stay.
  void TearDown() override {
    for (uid_t uid : {getuid(), getuid() + 1}) fs::remove(kit::LockPathFor(caption_, nullptr, uid));
    SingleCopy::TearDown();
  }
  // The process id keeps test runs going on at the same time from meeting at one /tmp path.
  const std::string caption_ = "quintarel-fallback-test-" + std::to_string(getpid());
};

TEST_F(LockFallback, PassesOverAFolderThatCannotHoldTheLock) {
  const std::string missing = dir_ + "/missing";
  const std::string planted = dir_ + "/planted";
  ASSERT_EQ(mkdir(planted.c_str(), 0700), 0);
  // The FIFO sits at the very path the lock would use, so this folder exists but still fails.
  ASSERT_EQ(mkfifo((planted + "/" + kit::LockFileName(caption_) + ".lock").c_str(), 0600), 0);
  for (const std::string& folder : {missing, planted}) {
    SCOPED_TRACE(folder);
    // Declared inside the loop, so the first folder's locks are gone before the second folder
    // leads to the same /tmp path.
    SingleCopyLock first, second;
    ASSERT_EQ(first.AcquireFor(caption_, folder.c_str(), getuid(), &reason_), Result::Acquired) << reason_;
    EXPECT_TRUE(fs::exists(kit::LockPathFor(caption_, nullptr, getuid())));
    EXPECT_EQ(second.AcquireFor(caption_, folder.c_str(), getuid(), &reason_), Result::HeldElsewhere);
  }
}

// HeldElsewhere has to be final: if the second copy went on to /tmp it would find a free lock
// there, and both would run.
TEST_F(LockFallback, KeepsToTheFolderWhereTheLockIsHeld) {
  SingleCopyLock first, second;
  ASSERT_EQ(first.AcquireFor(caption_, dir_.c_str(), getuid(), &reason_), Result::Acquired) << reason_;
  EXPECT_EQ(second.AcquireFor(caption_, dir_.c_str(), getuid(), &reason_), Result::HeldElsewhere);
  EXPECT_FALSE(fs::exists(kit::LockPathFor(caption_, nullptr, getuid())));
}

// The folder is missing, and the /tmp file belongs to the real user while the next user id is
// asked for. The reason has to carry both causes, not just the last.
TEST_F(LockFallback, SaysWhyWhenNeitherPlaceCanHoldIt) {
  SingleCopyLock lock;
  const std::string missing = dir_ + "/missing";
  EXPECT_EQ(lock.AcquireFor(caption_, missing.c_str(), getuid() + 1, &reason_), Result::Failed);
  EXPECT_NE(reason_.find(missing), std::string::npos) << reason_;
  EXPECT_NE(reason_.find("another user"), std::string::npos) << reason_;
}

}  // namespace
