#include "engine/sdl/text_layout.h"

#include <string>

namespace engine {

namespace {

// A word, a stretch of spaces or a line break, possibly made of several styled pieces.
struct Token {
    enum class Kind { word, space, newline };
    Kind kind = Kind::word;
    std::vector<TextRun> pieces;
};

Token::Kind KindOf(char c) {
    if (c == '\n') return Token::Kind::newline;
    return c == ' ' || c == '\t' ? Token::Kind::space : Token::Kind::word;
}

std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        for (char c : run.text) {
            const Token::Kind kind = KindOf(c);
            const bool extends =
                !tokens.empty() && tokens.back().kind == kind && kind != Token::Kind::newline;
            if (!extends) tokens.push_back({kind, {}});
            if (kind == Token::Kind::newline) continue;
            auto& pieces = tokens.back().pieces;
            if (pieces.empty() || !(pieces.back().style == run.style)) {
                pieces.push_back({"", run.style});
            }
            pieces.back().text += c == '\t' ? ' ' : c;
        }
    }
    return tokens;
}

std::size_t CodePointLength(std::string_view text, std::size_t at) {
    std::size_t length = 1;
    while (at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

void AppendMerged(std::vector<TextRun>& runs, const TextRun& piece) {
    if (!runs.empty() && runs.back().style == piece.style) {
        runs.back().text += piece.text;
    } else {
        runs.push_back(piece);
    }
}

// Lines are measured whole, run by run: a font's hinting and kerning make a line wider than the
// sum of its words measured one by one.
class LineBuilder {
  public:
    LineBuilder(float maxWidth, const RunWidth& width) : maxWidth_(maxWidth), width_(width) {
        lines_.emplace_back();
    }

    void Word(const std::vector<TextRun>& pieces) {
        std::vector<TextRun> spaced = std::move(pendingSpace_);
        pendingSpace_.clear();
        if (!lines_.back().runs.empty()) {
            spaced.insert(spaced.end(), pieces.begin(), pieces.end());
            if (TryAppend(spaced)) return;
            Wrap();
        }
        if (!TryAppend(pieces)) BreakWord(pieces);
    }

    // Spaces at the start of a paragraph are kept; at a wrapped line's start they are dropped;
    // between words they wait for the next word, so none ends a line.
    void Space(const std::vector<TextRun>& pieces) {
        if (!lines_.back().runs.empty()) {
            pendingSpace_.insert(pendingSpace_.end(), pieces.begin(), pieces.end());
        } else if (!lineIsWrapped_) {
            for (const TextRun& piece : pieces) Append(piece);
        }
    }

    void Newline() {
        pendingSpace_.clear();
        lines_.emplace_back();
        lineIsWrapped_ = false;
    }

    std::vector<TextLine> Take() { return std::move(lines_); }

  private:
    bool Fits(float lineWidth) const { return maxWidth_ <= 0 || lineWidth <= maxWidth_; }

    float Measure(const std::vector<TextRun>& runs) const {
        float total = 0;
        for (const TextRun& run : runs) total += width_(run.text, run.style);
        return total;
    }

    // Appends the pieces when the line with them still fits.
    bool TryAppend(const std::vector<TextRun>& pieces) {
        std::vector<TextRun> candidate = lines_.back().runs;
        for (const TextRun& piece : pieces) AppendMerged(candidate, piece);
        const float width = Measure(candidate);
        if (!Fits(width)) return false;
        lines_.back().runs = std::move(candidate);
        lines_.back().width = width;
        return true;
    }

    void Append(const TextRun& piece) {
        AppendMerged(lines_.back().runs, piece);
        lines_.back().width = Measure(lines_.back().runs);
    }

    void Wrap() {
        lines_.emplace_back();
        lineIsWrapped_ = true;
    }

    // Character by character, starting a new line whenever the next one does not fit; a
    // character wider than a whole line still gets a line of its own.
    void BreakWord(const std::vector<TextRun>& pieces) {
        for (const TextRun& piece : pieces) {
            for (std::size_t at = 0; at < piece.text.size();) {
                const std::size_t length = CodePointLength(piece.text, at);
                const TextRun character{piece.text.substr(at, length), piece.style};
                if (!TryAppend({character})) {
                    if (!lines_.back().runs.empty()) Wrap();
                    Append(character);
                }
                at += length;
            }
        }
    }

    float maxWidth_;
    const RunWidth& width_;
    std::vector<TextLine> lines_;
    std::vector<TextRun> pendingSpace_;
    bool lineIsWrapped_ = false;
};

}  // namespace

std::vector<TextLine> LayOutLines(const std::vector<TextRun>& runs, float maxWidth,
                                  const RunWidth& width) {
    LineBuilder builder(maxWidth, width);
    for (const Token& token : Tokenize(runs)) {
        switch (token.kind) {
            case Token::Kind::word:
                builder.Word(token.pieces);
                break;
            case Token::Kind::space:
                builder.Space(token.pieces);
                break;
            case Token::Kind::newline:
                builder.Newline();
                break;
        }
    }
    return builder.Take();
}

}  // namespace engine
