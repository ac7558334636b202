#pragma once
// The plain values that cross between the window and the engine: nothing, a
// truth value, a number, a text, a flat record (the job's start data), where a
// job is, or a job's outcome.

#include <channel/job_outcome.hpp>
#include <channel/job_progress.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace channel {

// One field of a record.
using Scalar = std::variant<bool, std::int64_t, double, std::string>;

// A small dictionary keyed by label, kept in insertion order.
class Record {
public:
    // Adds the field, or replaces the value of a field of that name in place.
    void set(std::string key, Scalar value)
    {
        for (auto& [name, old] : fields_) {
            if (name == key) {
                old = std::move(value);
                return;
            }
        }
        fields_.emplace_back(std::move(key), std::move(value));
    }

    // The field's value, or nullptr when there is none.
    const Scalar* find(std::string_view key) const
    {
        for (const auto& [name, value] : fields_)
            if (name == key)
                return &value;
        return nullptr;
    }

    // The field's value; throws std::out_of_range naming the key when it is missing.
    const Scalar& at(std::string_view key) const
    {
        if (const Scalar* value = find(key))
            return *value;
        throw std::out_of_range("missing key \"" + std::string(key) + "\"");
    }

    const std::vector<std::pair<std::string, Scalar>>& fields() const { return fields_; }

private:
    std::vector<std::pair<std::string, Scalar>> fields_;
};

// What a queue carries.
using Item = std::variant<std::monostate, bool, std::int64_t, double, std::string, Record, JobProgress, JobOutcome>;

// The text form of a number: a whole number without a fraction, any other as
// the shortest decimal that reads back to the same value.
inline std::string number_text(double value)
{
    constexpr double whole_limit = 9007199254740992.0;  // 2^53: every whole double below it is exact
    if (std::isfinite(value) && std::fabs(value) < whole_limit && value == std::trunc(value))
        return std::to_string(static_cast<std::int64_t>(value));
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("nan");
}

// The text a person sees for an item, as a log line shows it.
inline std::string text_form(const Item& item)
{
    struct Visitor {
        std::string operator()(std::monostate) const { return "None"; }
        std::string operator()(bool value) const { return value ? "True" : "False"; }
        std::string operator()(std::int64_t value) const { return std::to_string(value); }
        std::string operator()(double value) const { return number_text(value); }
        std::string operator()(const std::string& value) const { return value; }
        std::string operator()(const Record& record) const
        {
            std::string text = "{";
            for (const auto& [key, value] : record.fields()) {
                if (text.size() > 1)
                    text += ", ";
                text += key + ": " + std::visit([](const auto& v) { return text_form(Item(v)); }, value);
            }
            return text + "}";
        }
        std::string operator()(const JobProgress& step) const
        {
            return "{patent " + std::to_string(step.position + 1) + " of " + std::to_string(step.total) + ": " +
                   step.number + (step.finished ? ", ended}" : ", starting}");
        }
        std::string operator()(const JobOutcome& outcome) const
        {
            return "{patents: " + std::to_string(outcome.patents) + ", succeeded: " +
                   std::to_string(outcome.succeeded) + ", failed: " + std::to_string(outcome.failures.size()) +
                   ", report: " + outcome.report_path.value_or("None") + "}";
        }
    };
    return std::visit(Visitor{}, item);
}

}  // namespace channel
