/*
 * Concatenates every command group into one table; groups are appended in the loop's order, and
 * each group keeps its own order.
 */
#include "Cli.h"

namespace cli {

std::vector<TCommand> AllCommands() {
    std::vector<TCommand> all;
    for (auto group : {DocumentCommands, RepositoryCommands, QueryCommands, PresentationCommands,
                       ExportCommands, MatchCommands, CodeCommands}) {
        std::vector<TCommand> commands = group();
        all.insert(all.end(), commands.begin(), commands.end());
    }
    return all;
}

} // namespace cli
