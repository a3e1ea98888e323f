/*
 * Answers questions about the rules as a line protocol, one JSON request in and one JSON answer
 * out. Answer parses the line, picks a function by the request's "op" and hands it the whole
 * object; the function reads its fields, calls the game's own rules and wraps the result. A bad
 * request is thrown as RequestError from whatever depth and becomes an "error" answer in
 * AnswerLine, so one failed line does not end the batch.
 */
#include "batch.h"

#include "commands.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <utility>

#include "ai/computer_discard.h"
#include "ai/computer_move.h"
#include "card_json.h"
#include "engine/platform/bounded_json.h"
#include "game/invalid_move.h"
#include "game/move_descriptions.h"
#include "model/card_arrays.h"
#include "rules/players.h"
#include "rules/reverse_rules.h"
#include "rules/taking_rules.h"
#include "settings/app_settings.h"
#include "text/translations.h"

namespace vorlin::cli {

namespace {

using nlohmann::json;

GameType VariantField(const json& request) {
    const std::string name = TextField(request, "variant");
    if (auto type = ParseGameType(name)) return *type;
    throw RequestError("\"variant\" must be \"regular\" or \"reverse\"");
}

Language LanguageOf(const json& request) {
    const std::string name = TextField(request, "lang");
    if (name == "en") return Language::english;
    if (name == "sr") return Language::serbian;
    throw RequestError("\"lang\" must be \"en\" or \"sr\"");
}

json Judge(const json& request) {
    // The selection is judged against the played card alone. The request's table is not read, so
    // nothing here tells whether the selected cards lie on it.
    return {{"allowed", IsSelectedCardAllowedForRegularTaking(CardField(request, "played"),
                                                              CardsField(request, "selected"))}};
}

json Take(const json& request) {
    return {{"take", ToJson(GetPossibleCardsToTakeWithSelected(CardField(request, "played"),
                                                               CardsField(request, "table")))}};
}

// The table as the user sees it: every card in table order, the selected ones marked.
TableCards MarkSelection(const Cards& table, const Cards& selected) {
    TableCards tableCards;
    for (const Card& card : table) tableCards.emplace_back(card, false);
    for (const Card& card : selected) {
        auto found = std::find_if(tableCards.begin(), tableCards.end(), [&](const TableCard& t) {
            // Cards already marked are passed over, so duplicates are counted: a card selected
            // twice needs two equal cards on the table, and with just one the second search fails
            // and the request is refused.
            return !t.isSelected && t.card.EqualTo(card);
        });
        if (found == tableCards.end()) {
            throw RequestError("selected card " + card.GetCardString() + " is not on the table");
        }
        found->isSelected = true;
    }
    return tableCards;
}

json Reverse(const json& request) {
    // A selected card that is not on the table ends the request with an error here, before the
    // rules are asked; "refused" below is kept for selections the rules turn down.
    const TableCards table =
        MarkSelection(CardsField(request, "table"), CardsField(request, "selected"));
    const std::optional<ReverseTake> take = ComposeReverseTake(CardField(request, "played"), table);
    // A refusal is a proper answer and not an error, and it carries no "take" field.
    if (!take) return {{"refused", true}};
    return {{"refused", false}, {"take", ToJson(take->All())}};
}

json Best(const json& request) {
    const std::optional<ComputerMoveOption> best = GetBestComputerMoveForTaking(
        CardsField(request, "hand"), CardsField(request, "table"), VariantField(request));
    // When there is no move to offer, "move" is present and null, so the asker can tell this from
    // an error answer.
    if (!best) return {{"move", nullptr}};
    return {{"move",
             {{"index", best->computerCardIndex},
              {"card", ToJson(best->computerCard)},
              {"cards", ToJson(best->cards)},
              {"points", best->points}}}};
}

json Discard(const json& request) {
    const Cards hand = CardsField(request, "hand");
    // An empty hand has no index to give, so it is refused before the chooser is called.
    if (hand.empty()) throw RequestError("\"hand\" must hold at least one card");
    // The choice is given the shared random engine, so the same request may be answered
    // differently later in a batch.
    return {{"index",
             GetComputerCardIndexForDiscard(VariantField(request), hand,
                                            CardsField(request, "table"), SharedRandomEngine())}};
}

json Describe(const json& request) {
    const Language language = LanguageOf(request);
    const std::string seat = TextField(request, "player");
    if (seat != "top" && seat != "bottom")
        throw RequestError("\"player\" must be \"top\" or \"bottom\"");
    std::optional<Cards> taken;
    // A null "taken" leaves the optional unset, while an empty list gives a set optional without
    // cards; the move is built from either as it stands.
    if (!Field(request, "taken").is_null()) taken = CardsField(request, "taken");
    const Move move(seat == "top" ? Position::top : Position::bottom, CardField(request, "card"),
                    taken);
    return {{"text", GetOpponentMoveDescription(language, move)}};
}

json Invalid(const json& request) {
    return {
        {"text", GetErrorMessageForInvalidMove(LanguageOf(request), CardField(request, "played"),
                                               CardsField(request, "selected"))}};
}

json Text(const json& request) {
    const Language language = LanguageOf(request);
    const std::string name = TextField(request, "key");
    const auto key = ParseTranslationKey(name);
    if (!key) throw RequestError("unknown text key " + Shown(name));
    // The contact and FAQ texts name the addresses of the settings file, as the app's do.
    return {{"text", Translations::Get(*key, language,
                                       AppSettings::FromFile(AppSettings::SettingsPath()))}};
}

json Decode(const json& request) {
    // A code that names no card is answered with a null card and not with an error, so this op can
    // be used to test codes.
    const std::optional<Card> card = Card::GetCardFromString(TextField(request, "code"));
    return {{"card", card ? ToJson(*card) : json(nullptr)}};
}

json Points(const json& request) {
    return {{"points", GetCardsPoints(CardsField(request, "cards"))}};
}

const std::map<std::string, std::function<json(const json&)>>& Operations() {
    // Built on the first call and then kept for the life of the process. The keys are the "op"
    // values of the protocol, so renaming one changes what callers must send.
    static const std::map<std::string, std::function<json(const json&)>> operations = {
        {"judge", Judge},     {"take", Take},         {"reverse", Reverse}, {"best", Best},
        {"discard", Discard}, {"describe", Describe}, {"invalid", Invalid}, {"text", Text},
        {"decode", Decode},   {"points", Points}};
    return operations;
}

json Answer(const std::string& line) {
    engine::BoundedJson parsed = engine::ParseBoundedJson(line);
    // The parser reports trouble through its error text, which has to be looked at before the
    // value is used.
    if (!parsed.error.empty()) throw RequestError("not a JSON object: " + parsed.error);
    const json request = std::move(parsed.value);
    // Valid JSON such as 5 or [1] gets this far, but the field readers below look names up in an
    // object.
    if (!request.is_object()) throw RequestError("a request must be a JSON object");
    const std::string op = TextField(request, "op");
    auto operation = Operations().find(op);
    if (operation == Operations().end()) throw RequestError("unknown op " + Shown(op));
    return operation->second(request);
}

}  // namespace

std::string AnswerLine(const std::string& line) {
    json answer;
    try {
        answer = Answer(line);
    } catch (const RequestError& error) {
        // RequestError is itself a std::exception, so this handler must stay first; otherwise the
        // general one would take it and put "cannot answer: " before its message.
        answer = {{"error", error.what()}};
    } catch (const std::exception& error) {
        // Other exceptions from the rules or the JSON library get an answer line too, which keeps
        // answers paired with requests.
        answer = {{"error", std::string("cannot answer: ") + error.what()}};
    }
    // Text quoted from a request and cut by bytes can end inside a UTF-8 character. The default
    // handler would throw on that, outside the try block; replace writes a substitute character
    // instead. The indent of -1 keeps the answer on one line.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

int RunBatch(std::istream& input, std::ostream& output) {
    std::string line;
    while (std::getline(input, line)) {
        // getline removes just the '\n', so input with CRLF line ends leaves a '\r' behind. An
        // empty line is not skipped: it gets an answer like the others.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Flushed after each answer, so that a program which waits for it before sending its next
        // request does not hang on a full buffer's delay.
        output << AnswerLine(line) << '\n' << std::flush;
    }
    // Failed requests show in their answer lines and leave the exit code at 0.
    return 0;
}

}  // namespace vorlin::cli

namespace vorlin::cli {

// The parameters are there to fit the command table; words after "batch" are ignored.
int RunBatchCommand(int, char**) {
    return RunBatch(std::cin, std::cout);
}

}  // namespace vorlin::cli
