#include "KeptWrites.h"

#include "TestEnvironment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

namespace {

// One entry of the test's folder: a folder, a link (its target) or a file (its bytes).
struct Entry
{
    enum Kind { Folder, Link, File } kind = File;
    QByteArray content;
    QFileDevice::Permissions permissions;

    bool operator==(const Entry& other) const
    {
        return kind == other.kind && content == other.content && permissions == other.permissions;
    }
};
using Tree = QMap<QString, Entry>; // path inside the test's folder -> entry

// What a kept run changed: the entries to lay, in path order (a folder before what it holds), and
// the paths to remove. A laid file's content is the path of its copy in the process's folder.
struct Kept
{
    Tree laid;
    QStringList removed;
};

struct KeptState
{
    // Beside the test's folders, removed when the process ends.
    std::unique_ptr<QTemporaryDir> folder;
    QHash<QByteArray, Kept> runs;
    int files = 0;
    bool lay = true;
};
KeptState& kept()
{
    static KeptState state;
    return state;
}

// A test may turn the laying off; the next test starts with it on.
const bool kLayingBack = atEveryTestStart([] { kept().lay = true; });

Tree treeOf(const QString& root)
{
    Tree tree;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        Entry entry;
        entry.permissions = info.permissions();
        if (info.isSymLink()) {
            entry.kind = Entry::Link;
            entry.content = info.symLinkTarget().toUtf8();
        } else if (info.isDir()) {
            entry.kind = Entry::Folder;
        } else {
            entry.content = readFile(path);
        }
        tree.insert(QDir(root).relativeFilePath(path), entry);
    }
    return tree;
}

// The inputs and the folder's entries, the folder's own name (which differs in every test) read as
// one placeholder.
QByteArray keyOf(const QStringList& inputs, const Tree& tree)
{
    const QByteArray folder = tempDir().toUtf8();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& input : inputs) {
        hash.addData(input.toUtf8());
        hash.addData(QByteArrayView("\n", 1));
    }
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        hash.addData(it.key().toUtf8());
        const QByteArray head = QByteArray::number(it->kind) + ' ' + QByteArray::number(int(it->permissions));
        hash.addData(head);
        hash.addData(QByteArray(it->content).replace(folder, QByteArrayLiteral("<test folder>")));
        hash.addData(QByteArrayView("\n", 1));
    }
    return hash.result();
}

// The changes from before to after; false when a changed entry names this test's folder, which a
// later test's folder would not be.
bool changes(const Tree& before, const Tree& after, Kept& run)
{
    const QByteArray folder = tempDir().toUtf8();
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const auto old = before.constFind(it.key());
        if (old != before.cend() && *old == *it) continue;
        if (it->content.contains(folder)) return false;
        run.laid.insert(it.key(), *it);
    }
    KeptState& state = kept();
    if (!state.folder)
        state.folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/kept-writes-XXXXXX");
    for (Entry& entry : run.laid) {
        if (entry.kind != Entry::File) continue;
        const QString copy = state.folder->filePath(QString::number(++state.files));
        writeFile(copy, entry.content);
        entry.content = copy.toUtf8();
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key())) run.removed.append(it.key());
    return true;
}

void lay(const Kept& run)
{
    const QString root = tempDir() + QLatin1Char('/');
    // The deepest first, so that a removed folder is empty when its turn comes.
    for (auto it = run.removed.crbegin(); it != run.removed.crend(); ++it) {
        const QFileInfo info(root + *it);
        const bool removed = info.isDir() && !info.isSymLink() ? QDir(info.filePath()).removeRecursively()
                                                               : QFile::remove(info.filePath());
        if (!removed) ADD_FAILURE() << "cannot remove " << it->toStdString() << " as the kept write did";
    }
    for (auto it = run.laid.cbegin(); it != run.laid.cend(); ++it) {
        const QString path = root + it.key();
        if (it->kind == Entry::Folder) {
            QDir().mkpath(path);
        } else {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile::remove(path);
            if (it->kind == Entry::Link)
                QFile::link(QString::fromUtf8(it->content), path);
            else if (!QFile::copy(QString::fromUtf8(it->content), path))
                ADD_FAILURE() << "cannot copy the kept " << it.key().toStdString();
        }
        if (it->kind != Entry::Link && !QFile::setPermissions(path, it->permissions))
            ADD_FAILURE() << "cannot lay " << it.key().toStdString() << " as the kept write left it";
    }
}

} // namespace

bool writeOnce(const QStringList& inputs, const std::function<void()>& write)
{
    const Tree before = treeOf(tempDir());
    const QByteArray key = keyOf(inputs, before);
    const auto found = kept().runs.constFind(key);
    if (kept().lay && found != kept().runs.cend()) {
        lay(*found);
        return false;
    }
    write();
    if (::testing::Test::HasFailure()) return true;
    Kept run;
    if (changes(before, treeOf(tempDir()), run)) kept().runs.insert(key, run);
    return true;
}

void layKeptWrites(bool lay)
{
    kept().lay = lay;
}

} // namespace testsupport
