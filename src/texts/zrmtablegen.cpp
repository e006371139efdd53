// Build tool: turns a language's text files and the icon list into the C++ resource table of one
// language module. Every defect of the data stops the build with the file and line, so a module
// never ships a text or a picture it would serve wrongly.
//
//   zrmtablegen <output.cpp> <depfile> <column> <modules.txt> <texts.txt>...
//
// Text files: UTF-8, one "<id><TAB><text>" a line, LF line ends; in the text, \n \r \t \" \\ stand
// for a line feed, a carriage return, a tab, a double quote and a backslash, every other character
// for itself. Several files of one language form one table; an id may appear only once.
// modules.txt: "NAME<TAB>file<TAB>yes|no<TAB>yes|no", the two last columns telling whether the
// English (column "english") and the French (column "french") module hold the picture. The
// pictures lie beside modules.txt; each is embedded whole, followed by zero bytes up to the next
// multiple of 4, as a resource of the type "ICONES".
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Text
{
    std::int32_t id = 0;
    std::string utf8;
    std::string where;
};

struct Picture
{
    std::string name;
    std::string bytes;
};

[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    std::cerr << where << ": error: " << what << '\n';
    std::exit(1);
}

std::string readWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(path, "cannot be read");
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The lines of a file with LF ends; the last line may lack its LF.
std::vector<std::string> splitLines(const std::string& content)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        lines.push_back(content.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

bool validUtf8(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int follow = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            follow = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            follow = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            follow = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + follow >= s.size()) return false;
        for (int k = 1; k <= follow; ++k) {
            const unsigned char f = static_cast<unsigned char>(s[i + k]);
            if ((f & 0xC0) != 0x80) return false;
            code = (code << 6) | (f & 0x3F);
        }
        // Overlong forms, surrogates and values beyond the code space are not text.
        static const std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[follow] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += follow + 1;
    }
    return true;
}

std::string decodeText(const std::string& raw, const std::string& where)
{
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        if (i + 1 == raw.size()) fail(where, "a backslash ends the text (write \\\\ for a backslash)");
        switch (raw[++i]) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            fail(where, std::string("unknown escape \\") + raw[i] + " (write \\\\ for a backslash)");
        }
    }
    return out;
}

std::int32_t parseId(const std::string& field, const std::string& where)
{
    if (field.empty() || field.size() > 10 || field.find_first_not_of("0123456789") != std::string::npos)
        fail(where, "the id \"" + field + "\" is not a decimal number");
    const long long value = std::stoll(field);
    if (value < 1 || value > 2147483647LL)
        fail(where, "the id " + field + " is not a positive 32-bit number");
    return static_cast<std::int32_t>(value);
}

void readTexts(const std::string& path, std::map<std::int32_t, Text>& texts)
{
    const std::vector<std::string> lines = splitLines(readWhole(path));
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string where = path + ":" + std::to_string(n + 1);
        const std::string& line = lines[n];
        if (line.find('\r') != std::string::npos)
            fail(where, "a raw carriage return (the files have LF ends; write \\r)");
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) fail(where, "no tab between the id and the text");
        Text text;
        text.id = parseId(line.substr(0, tab), where);
        text.utf8 = decodeText(line.substr(tab + 1), where);
        text.where = where;
        if (!validUtf8(text.utf8)) fail(where, "the text is not valid UTF-8");
        const auto known = texts.find(text.id);
        if (known != texts.end())
            fail(where, "the id " + std::to_string(text.id) + " is already given at " + known->second.where);
        texts.emplace(text.id, text);
    }
}

bool isPictureFile(const std::string& bytes)
{
    // A Windows icon file (reserved 0, type 1) or a Windows bitmap file ("BM").
    const bool icon = bytes.size() > 6 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 && bytes[3] == 0;
    const bool bitmap = bytes.size() > 14 && bytes[0] == 'B' && bytes[1] == 'M';
    return icon || bitmap;
}

std::vector<Picture> readPictures(const std::string& listPath, const std::string& column,
                                  std::vector<std::string>& inputs)
{
    const std::size_t slash = listPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : listPath.substr(0, slash);
    const std::size_t columnIndex = column == "english" ? 2 : 3;
    std::vector<Picture> pictures;
    const std::vector<std::string> lines = splitLines(readWhole(listPath));
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string where = listPath + ":" + std::to_string(n + 1);
        const std::vector<std::string> fields = splitTabs(lines[n]);
        if (fields.size() != 4)
            fail(where, "expected NAME, file, English yes/no and French yes/no, tab-separated");
        const std::string& name = fields[0];
        if (name.empty() ||
            name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos)
            fail(where, "the name \"" + name + "\" is not an upper-case resource name");
        for (std::size_t c = 2; c < 4; ++c)
            if (fields[c] != "yes" && fields[c] != "no")
                fail(where, "\"" + fields[c] + "\" is neither yes nor no");
        for (const Picture& known : pictures)
            if (known.name == name) fail(where, "the name " + name + " is listed twice");
        const std::string& file = fields[1];
        // The pictures are read from the list's own folder, never from elsewhere.
        if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos ||
            file == "." || file == "..")
            fail(where, "the file \"" + file + "\" is not a plain file name beside the list");
        if (fields[columnIndex] != "yes") continue;
        const std::string path = folder + "/" + file;
        inputs.push_back(path);
        Picture picture;
        picture.name = name;
        picture.bytes = readWhole(path);
        if (!isPictureFile(picture.bytes))
            fail(path, "neither a Windows icon file nor a Windows bitmap file");
        picture.bytes.append((4 - picture.bytes.size() % 4) % 4, '\0');
        pictures.push_back(picture);
    }
    return pictures;
}

// A C++ string literal holding the bytes exactly; octal escapes are always three digits so that a
// following digit never joins them.
std::string literal(const std::string& bytes)
{
    std::string out = "\"";
    int column = 0;
    for (const char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            out += ch;
            ++column;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            out += escape;
            column += 4;
        }
        if (column >= 100) {
            out += "\"\n    \"";
            column = 0;
        }
    }
    return out + "\"";
}

std::string depfileEscape(const std::string& path)
{
    std::string out;
    for (const char c : path) {
        if (c == ' ' || c == '#') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::cerr
            << "usage: zrmtablegen <output.cpp> <depfile> <english|french> <modules.txt> <texts.txt>...\n";
        return 2;
    }
    const std::string output = argv[1];
    const std::string depfile = argv[2];
    const std::string column = argv[3];
    const std::string listPath = argv[4];
    if (column != "english" && column != "french") fail(column, "the column is neither english nor french");

    std::vector<std::string> inputs{listPath};
    std::map<std::int32_t, Text> texts;
    for (int i = 5; i < argc; ++i) {
        inputs.push_back(argv[i]);
        readTexts(argv[i], texts);
    }
    const std::vector<Picture> pictures = readPictures(listPath, column, inputs);

    std::ostringstream cpp;
    cpp << "// Generated by zrmtablegen from the " << column << " text and icon files. Do not edit.\n"
        << "#include \"texts/ResourceTable.h\"\n\nnamespace zrm {\n\n";
    cpp << "const TextEntry kTexts[] = {\n";
    for (const auto& entry : texts)
        cpp << "    {" << entry.first << ", " << entry.second.utf8.size() << ", "
            << literal(entry.second.utf8) << "},\n";
    if (texts.empty()) cpp << "    {0, 0, \"\"},\n";
    cpp << "};\nconst int kTextCount = " << texts.size() << ";\n\n";

    for (std::size_t i = 0; i < pictures.size(); ++i)
        cpp << "static const char kPicture" << i << "[] =\n    " << literal(pictures[i].bytes) << ";\n";
    cpp << "\nconst DataEntry kData[] = {\n";
    for (std::size_t i = 0; i < pictures.size(); ++i)
        cpp << "    {\"ICONES\", \"" << pictures[i].name << "\", " << pictures[i].bytes.size() << ", kPicture"
            << i << "},\n";
    if (pictures.empty()) cpp << "    {\"\", \"\", 0, \"\"},\n";
    cpp << "};\nconst int kDataCount = " << pictures.size() << ";\n\n} // namespace zrm\n";

    {
        std::ofstream out(output, std::ios::binary | std::ios::trunc);
        out << cpp.str();
        if (!out) fail(output, "cannot be written");
    }
    std::ofstream deps(depfile, std::ios::binary | std::ios::trunc);
    deps << depfileEscape(output) << ":";
    for (const std::string& input : inputs)
        deps << " \\\n  " << depfileEscape(input);
    deps << "\n";
    if (!deps) fail(depfile, "cannot be written");
    return 0;
}
