/*
 * Reads a gettext PO file into a PoFile and turns the errors that the library reports into a
 * DataError. While po_file_read parses, the handlers store the first error, through firstProblem,
 * in a string on Read's stack; Read then looks at that string, the header fields and each message
 * in turn. The handlers need that pointer set before parsing starts, and being thread-local it
 * keeps reads on different threads apart.
 */
#include "engine/text/po_file.h"

#include <charconv>
#include <cstdlib>
#include <memory>

#include <fmt/format.h>
#include <gettext-po.h>

#include "engine/core/data.h"

namespace engine {

namespace {

// The library reports problems through callbacks with no room for a context, and reads one file at a time here.
thread_local std::string* firstProblem = nullptr;
thread_local std::string shownFile;

void Note(int severity, const char* file, std::size_t line, const char* text) {
    // Warnings are dropped, and once an error is stored, later ones leave it as it is.
    if (severity == PO_SEVERITY_WARNING || !firstProblem->empty()) return;
    // A line of -1 means that there is none to name: the message then begins "es.po: ", and
    // otherwise "es.po:12: ".
    const std::string where =
        line == static_cast<std::size_t>(-1) || !file ? shownFile : fmt::format("{}:{}", shownFile, line);
    std::string problem = text;
    while (!problem.empty() && problem.back() == '\n') problem.pop_back();
    *firstProblem = fmt::format("{}: {}", where, problem);
}

void ReportOne(int severity, po_message_t, const char* file, std::size_t line, std::size_t, int, const char* text) {
    Note(severity, file, line, text);
    // The library must not go on past a fatal error; this leaves it for the caller's catch.
    if (severity == PO_SEVERITY_FATAL_ERROR) throw DataError(*firstProblem);
}

void ReportTwo(int severity, po_message_t, const char* file, std::size_t line, std::size_t, int, const char* text,
               po_message_t, const char*, std::size_t, std::size_t, int, const char*) {
    // Of the two messages only the first is reported, with its place.
    ReportOne(severity, nullptr, file, line, 0, 0, text);
}

constexpr po_xerror_handler kHandler{ReportOne, ReportTwo};

struct FreeFile {
    void operator()(po_file_t file) const { po_file_free(file); }
};
struct FreeIterator {
    void operator()(po_message_iterator_t iterator) const { po_message_iterator_free(iterator); }
};

std::string HeaderField(const char* header, const char* field) {
    char* value = header ? po_header_field(header, field) : nullptr;
    if (!value) return {};
    // The library hands over a malloc'd string, so it is copied and then released with free.
    std::string text = value;
    std::free(value);
    return text;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

PoFile PoFile::Read(const std::filesystem::path& file, const std::string& shownName) {
    std::string problem;
    firstProblem = &problem;
    shownFile = shownName;
    const std::unique_ptr<struct po_file, FreeFile> po(po_file_read(file.c_str(), &kHandler));
    firstProblem = nullptr;
    // Tested before the null file, since this text says what was wrong and where.
    if (!problem.empty()) throw DataError(problem);
    if (!po) throw DataError(fmt::format("{}: can't be read", shownName));

    PoFile read;
    const char* header = po_file_domain_header(po.get(), nullptr);
    read.code = HeaderField(header, "Language");
    read.name = HeaderField(header, "X-Language-Name");
    const std::string order = HeaderField(header, "X-Language-Order");
    const auto [end, error] = std::from_chars(order.data(), order.data() + order.size(), read.order);
    // An absent field came back empty. For the order, "x" fails to parse, while "0" parses but is
    // below 1. The first field found missing is the one named.
    for (const auto& [field, missing] :
         {std::pair{"Language", read.code.empty()}, std::pair{"X-Language-Name", read.name.empty()},
          std::pair{"X-Language-Order", error != std::errc() || read.order < 1}}) {
        if (missing) throw DataError(fmt::format("{}: the header needs a field {}", shownName, field));
    }

    // Declared after po and so freed before it, while the file it walks still exists.
    const std::unique_ptr<struct po_message_iterator, FreeIterator> messages(po_message_iterator(po.get(), nullptr));
    while (po_message_t message = po_next_message(messages.get())) {
        const char* context = po_message_msgctxt(message);
        // An empty msgid without a context is the header, read above; with a context it is kept as
        // an entry.
        if (po_message_is_obsolete(message) || (!context && *po_message_msgid(message) == '\0')) continue;
        if (!context) {
            throw DataError(fmt::format("{}: \"{}\" needs a msgctxt, the term it is the text of", shownName,
                                        po_message_msgid(message)));
        }
        read.entries.push_back({context, po_message_msgid(message), po_message_msgstr(message),
                                Trimmed(po_message_extracted_comments(message)), po_message_is_fuzzy(message) != 0});
    }
    return read;
}

}  // namespace engine
