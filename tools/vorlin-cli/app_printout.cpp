/*
 * Prints single elements for a script, and the screen and statistics that end a run. The
 * statistics are first read back from the database as one tree, then compared with the file if
 * there is one, and printed last.
 */
#include "app_printout.h"

#include <exception>
#include <future>
#include <iostream>
#include <stdexcept>

#include "engine/db/tree_file.h"
#include "engine/ui/element.h"
#include "engine/ui/scene.h"
#include "in_memory_only.h"

namespace vorlin::cli {

namespace {

// Makes an asynchronous read synchronous. Waiting for idle comes first, so that writes already
// started are in the tree; the callbacks refer to the local promise, which get() keeps in scope
// until one has answered. A database error is rethrown here as a runtime_error.
engine::Json ReadTree(const engine::Database& database) {
    database.WaitUntilIdle();
    std::promise<engine::Json> tree;
    database.Root().GetValueOnce(
        [&](const engine::Snapshot& snapshot) { tree.set_value(snapshot.Value()); },
        [&](const engine::DatabaseError& error) {
            tree.set_exception(std::make_exception_ptr(std::runtime_error(error.message)));
        });
    return tree.get_future().get();
}

void PrintInMemoryOnly(const engine::Json& tree, const std::filesystem::path& file,
                       std::ostream& out) {
    const engine::TreeFileRead kept = engine::ReadTreeFile(file);
    // A file that cannot be read counts as an empty tree, so the comparison still runs.
    const engine::Json onDisk = kept.error.empty() ? kept.tree : engine::Json();
    for (const std::string& line : InMemoryOnlyLines(tree, onDisk)) out << line << "\n";
}

}  // namespace

void PrintElement(AppSession& app, const std::string& path) {
    // Read first: a missing element fails the step before half a line is out.
    const std::string shown = app.Driver().Text(path);
    std::cout << path << ": " << shown << "\n";
}

void PrintScreen(AppSession& app, std::ostream& out) {
    AppSession::Settle();
    engine::HeadlessDriver& driver = app.Driver();
    out << "screen: " << driver.GetApp().CurrentName() << "\n";
    const engine::Element* status = driver.CurrentScene().Find("MoveDescriptionText");
    // Text fails on a missing element, so a screen without this label gets an empty status
    // instead.
    out << "status: " << (status != nullptr ? driver.Text("MoveDescriptionText") : "") << "\n";
    const std::string popups = app.ShownPopups();
    out << "popups: " << (popups.empty() ? "none" : popups) << "\n";
}

void PrintStatistics(const engine::Database& database, const std::filesystem::path& file,
                     std::ostream& out) {
    const engine::Json tree = ReadTree(database);
    if (!file.empty()) PrintInMemoryOnly(tree, file, out);
    out << "statistics:\n" << engine::SerializeTree(tree);
}

}  // namespace vorlin::cli
