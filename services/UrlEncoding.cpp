#include "services/UrlEncoding.h"

namespace services {

namespace {

bool isUnreserved(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

bool isSegmentCharacter(char c)
{
    if (isUnreserved(c))
        return true;
    switch (c) {
    // sub-delims, ":" and "@": plain characters inside a segment
    case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case ';':
    case '=': case ':': case '@':
        return true;
    default:
        return false;
    }
}

QByteArray percentEncode(const QByteArray &bytes, bool (*keep)(char))
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        if (keep(c)) {
            out.append(c);
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out.append('%');
            out.append(hex[byte >> 4]);
            out.append(hex[byte & 0xF]);
        }
    }
    return out;
}

} // namespace

std::optional<QByteArray> encodePathSegment(const QString &value)
{
    if (value == QLatin1String(".") || value == QLatin1String(".."))
        return std::nullopt;
    return percentEncode(value.toUtf8(), isSegmentCharacter);
}

QByteArray encodeQueryValue(const QString &value)
{
    return percentEncode(value.toUtf8(), isUnreserved);
}

QUrl buildUrl(const QByteArray &scheme, const QString &host, const QByteArray &encodedPath, const QueryItems &query)
{
    QByteArray address = scheme + "://" + host.toUtf8() + encodedPath;
    for (qsizetype i = 0; i < query.size(); ++i) {
        address += i == 0 ? '?' : '&';
        address += query.at(i).first + '=' + encodeQueryValue(query.at(i).second);
    }
    return QUrl::fromEncoded(address, QUrl::StrictMode);
}

} // namespace services
