#pragma once
// Replacing a whole file so that its name always points at a complete file,
// also when the process is killed between two steps or the disk fills up.
//
// The new content goes to a temporary file beside the target, created
// exclusively and without following a link planted under its name. Every
// write, the sync to the disk and the close are checked; the temporary file
// gets the target's permissions; only then does one rename put it in the
// target's place, and the folder is synced so the rename itself lasts. A
// target that is a symbolic link keeps being a link: the file it points at
// is replaced. On any failure the temporary file is removed, the previous
// file stays as it was, and failedStep() says which step failed.
//
// Paths are in the file-system encoding.
//
//   SafeSave save(path);
//   save.stream() << content;
//   if (!save.commit()) report(save.failedStep());

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

class SafeSave {
public:
    // The steps of a save, in their order; None while nothing has failed.
    enum class Step { None, Open, Write, Sync, Close, Backup, Rename, SyncFolder };

    // Called before each step is carried out (Write before every write to
    // the file). Returning false makes the step fail as the system would;
    // a hook that ends the process shows what a kill at that moment leaves
    // behind. For tests; an empty hook removes it.
    using StepHook = std::function<bool(Step)>;
    static void setStepHook(StepHook hook);

    // The temporary file gets a fresh name beside the target.
    explicit SafeSave(const std::string& path);
    // The temporary file is the target's name followed by `tempAppendix`.
    // A regular file under that name is the remainder of an interrupted save
    // and is removed first; anything else there (a link, a folder) is left
    // alone and makes the save fail at Open.
    SafeSave(const std::string& path, const std::string& tempAppendix);
    // Removes the temporary file unless the save was committed.
    ~SafeSave();
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    // False when the temporary file could not be created.
    bool isOpen() const { return m_fd >= 0; }
    // Writes at once; false after any failure.
    bool write(const char* data, std::size_t size);
    bool write(const std::string& bytes) { return write(bytes.data(), bytes.size()); }
    // A buffered stream into the temporary file; flushing it writes, and a
    // failed write sets its bad bit.
    std::ostream& stream();

    // Syncs and closes the temporary file; with a backup appendix the
    // current target is kept under its name followed by the appendix
    // (linked, so the target's name is never missing; an older backup is
    // replaced); then renames the temporary file over the target and syncs
    // the folder. False when a step failed; unless the rename was done, the
    // target is then unchanged.
    bool commit(const std::string& backupAppendix = std::string());
    // Gives up: the temporary file is removed, the target stays.
    void discard();

    // The file that is replaced: the path, or the file a link there
    // points at.
    const std::string& target() const { return m_target; }
    const std::string& tempPath() const { return m_temp; }
    Step failedStep() const { return m_failed; }

private:
    class Buffer;

    bool open(const std::string& path, const std::string& tempAppendix);
    // The hook's say on the step; records the failure when it refuses.
    bool mayDo(Step step);
    bool fail(Step step);
    bool flushStream();
    bool replaceTarget(const std::string& backupAppendix);
    bool keepBackup(const std::string& backup);

    std::string m_target;
    std::string m_temp;
    int m_fd = -1;
    bool m_committed = false;
    Step m_failed = Step::None;
    std::unique_ptr<Buffer> m_buffer;
    std::unique_ptr<std::ostream> m_stream;
};
