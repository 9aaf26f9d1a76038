// The load's baseline: a plain pugixml parse of the same file in a fresh process, as the app's
// own load meets it (the file in the page cache, a fresh heap). Prints its time and the peak
// memory it added, as the probe prints the app's figures.
#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double statusBytes(const char *field)
{
    FILE *file = std::fopen("/proc/self/status", "r");
    if (!file)
        return 0;
    char line[256];
    double value = 0;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            value = std::atof(line + length + 1) * 1024.0;
    }
    std::fclose(file);
    return value;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const double rssBefore = statusBytes("VmRSS");
    pugi::xml_document document;
    const auto start = std::chrono::steady_clock::now();
    const pugi::xml_parse_result result =
        document.load_file(argv[1], pugi::parse_default | pugi::parse_doctype | pugi::parse_declaration);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!result) {
        std::fprintf(stderr, "%s: %s\n", argv[1], result.description());
        return 1;
    }
    std::printf("e2e parse_ms %.4f\ne2e parse_peak_bytes %.0f\n", ms, statusBytes("VmHWM") - rssBefore);
    return 0;
}
