// A surface for tests that records every call.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/surface.h"

namespace testing_support {

// A surface that remembers every call, in order, for tests to read back.
class RecordingSurface : public model::Surface {
public:
    struct Line {
        double x0, y0, x1, y1;
        model::Rgb colour;
    };
    struct Call {
        enum class Kind { Clear, Line, Print, Text } kind;
        Line line{};
        std::string text;
        model::TextAnchor anchor = model::TextAnchor::Left;  // for a placed text, at line.x0, line.y0
    };

    void clear() override { calls.push_back({Call::Kind::Clear, {}, {}}); }
    void line(double x0, double y0, double x1, double y1, model::Rgb colour) override {
        calls.push_back({Call::Kind::Line, {x0, y0, x1, y1, colour}, {}});
    }
    void print(std::string_view text) override {
        calls.push_back({Call::Kind::Print, {}, std::string(text)});
    }

    void text(double x, double y, std::string_view text, model::Rgb colour, model::TextAnchor anchor) override {
        calls.push_back({Call::Kind::Text, {x, y, x, y, colour}, std::string(text), anchor});
    }

    // The placed texts, each with its point and colour in `line`.
    std::vector<Call> texts() const {
        std::vector<Call> result;
        for (const Call& call : calls)
            if (call.kind == Call::Kind::Text) result.push_back(call);
        return result;
    }
    const Call* textCalled(std::string_view text) const {
        for (const Call& call : calls)
            if (call.kind == Call::Kind::Text && call.text == text) return &call;
        return nullptr;
    }

    std::vector<Line> lines() const {
        std::vector<Line> result;
        for (const Call& call : calls)
            if (call.kind == Call::Kind::Line) result.push_back(call.line);
        return result;
    }
    std::vector<Line> linesIn(model::Rgb colour) const {
        std::vector<Line> result;
        for (const Line& l : lines())
            if (l.colour == colour) result.push_back(l);
        return result;
    }

    std::vector<Call> calls;
};

}  // namespace testing_support
