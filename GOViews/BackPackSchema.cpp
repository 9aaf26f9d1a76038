/*
 * Indexes the item schema by number and answers look-ups for pictures, names and counter texts.
 * The constructor fills one table of item definitions and one of counter types, and later calls
 * only read them. Keys and queries pass through the same number reader, so differently written but
 * equal numbers meet: "7", "07" and "7.0" all find the same entry.
 */
#include "GOViews/BackPackSchema.h"

#include <QLocale>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace GOViews {

using platform::xml::Node;

namespace {

// NaN never equals anything, so it is never a key. qHash(double) treats -0 and 0 alike, as
// the number comparison does.
bool isKey(double number)
{
    return !std::isnan(number);
}

const char *localPart(const char *name)
{
    // Cuts after the last colon, so "a:item" becomes "item".
    const char *colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

bool isTextPiece(pugi::xml_node node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Replies carry no prefixes, so pugixml's own look-up by the whole name answers at once; a
// prefixed name is looked for only after it.
pugi::xml_node childNamed(pugi::xml_node parent, const char *localName)
{
    if (const pugi::xml_node plain = parent.child(localName))
        return plain;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && std::strcmp(localPart(child.name()), localName) == 0)
            return child;
    }
    return {};
}

// The number in the text of the first child element `localName` of `parent` (its text pieces
// joined, as Node::text() reads them), taken from the parsed bytes: the join reads one per item,
// so no QString is built for it.
std::string_view textIn(pugi::xml_node element, std::string &joined)
{
    // A single text piece is returned as a view of pugixml's own buffer; several are collected in
    // joined, so "1" followed by a CDATA "2" reads as "12". The caller owns joined and must keep
    // it alive as long as the view.
    const pugi::xml_node first = element.first_child();
    if (first && isTextPiece(first) && !first.next_sibling())
        return first.value();
    for (pugi::xml_node piece = first; piece; piece = piece.next_sibling()) {
        if (isTextPiece(piece))
            joined += piece.value();
    }
    return joined;
}

// A missing child gives empty text, which reads as 0 and not as NaN.
double numberIn(pugi::xml_node parent, const char *localName)
{
    std::string joined;
    return BackPackSchema::readNumber(textIn(childNamed(parent, localName), joined));
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A decimal beyond the range of a double: too large is infinite, too small is 0.
double beyondRange(std::string_view text)
{
    // With an exponent its sign decides: "1e400" is infinite, "1e-400" is 0. Without one, a
    // nonzero digit before the point means too large. The number's own sign was removed earlier
    // and is restored by readNumber().
    const size_t exponent = text.find_first_of("eE");
    if (exponent != std::string_view::npos)
        return exponent + 1 < text.size() && text[exponent + 1] == '-' ? 0 : std::numeric_limits<double>::infinity();
    const std::string_view whole = text.substr(0, text.find('.'));
    return whole.find_first_not_of('0') != std::string_view::npos ? std::numeric_limits<double>::infinity() : 0;
}

Node attributeWith(const Node &attributes, const std::function<bool(const Node &)> &test)
{
    for (const Node &attribute : attributes.children(u"attribute")) {
        if (test(attribute))
            return attribute;
    }
    return {};
}

} // namespace

BackPackSchema::BackPackSchema(const Node &root)
{
    const QList<Node> items = root.child(u"items").children(u"item");
    m_items.reserve(items.size());
    for (const Node &item : items) {
        const double key = numberIn(item.raw(), "defindex");
        // The first entry of a number wins, and entries whose number is NaN are left out.
        if (isKey(key) && !m_items.contains(key))
            m_items.insert(key, item);
    }
    for (const Node &type : root.child(u"kill_eater_score_types").children(u"kill_eater_score_type")) {
        const double key = numberIn(type.raw(), "type");
        if (isKey(key) && !m_killEaterTypes.contains(key))
            m_killEaterTypes.insert(key, type.childText(u"type_name"));
    }
}

QString BackPackSchema::textOf(const Node &parent, const char *localName)
{
    std::string joined;
    const std::string_view text = textIn(childNamed(parent.raw(), localName), joined);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

double BackPackSchema::readNumber(const QString &text)
{
    // Kept in a named variable because the view passed on points into it.
    const QByteArray utf8 = text.toUtf8();
    return readNumber(std::string_view(utf8.constData(), size_t(utf8.size())));
}

// Decimal notation only (digits, one point, an exponent, one sign); anything else is NaN.
double BackPackSchema::readNumber(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // Blank text counts as 0, unlike unreadable text, which gives NaN.
    if (text.empty())
        return 0;
    bool negative = false;
    // Taken off by hand because std::from_chars accepts no leading plus.
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
    // Refuses a second sign, as in "+-5", and the words "inf" and "nan", which std::from_chars
    // would accept.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return notANumber;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole text must be used up: "12abc" stops after 12 and is NaN.
    if (end != text.data() + text.size())
        return notANumber;
    // std::from_chars leaves value untouched when the number is out of range, so the result has to
    // come from the text.
    if (error == std::errc::result_out_of_range)
        value = beyondRange(text);
    else if (error != std::errc())
        return notANumber;
    return negative ? -value : value;
}

QString BackPackSchema::numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Whole numbers below 1e21 are written without an exponent, so 1500 gives "1500"; the test for
    // 0 turns -0 into "0". Others use the shortest digits that read back the same, such as "0.5".
    if (value == std::trunc(value) && std::abs(value) < 1e21)
        return QString::number(value == 0 ? 0.0 : value, 'f', 0);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

Node BackPackSchema::itemByNumber(double defindex) const
{
    return isKey(defindex) ? m_items.value(defindex) : Node();
}

Node BackPackSchema::item(const QString &defindex) const
{
    return itemByNumber(readNumber(defindex));
}

Node BackPackSchema::definitionOf(const Node &inventoryItem) const
{
    return itemByNumber(numberIn(inventoryItem.raw(), "defindex"));
}

QString BackPackSchema::imageUrl(const QString &defindex) const
{
    return item(defindex).childText(u"image_url");
}

QString BackPackSchema::killEaterTypeName(double type) const
{
    return isKey(type) ? m_killEaterTypes.value(type) : QString();
}

// Combines two sources: the count from the owned item's attribute, the type from the item's
// definition. If the attribute has value 1500 and the definition's type is 0, the text is the name
// stored for type 0 followed by ": 1500". Without a matching attribute the result is empty.
QString BackPackSchema::counterText(const Node &inventoryItem, double attributeDefindex,
                                    QStringView typeAttributeName) const
{
    const Node attributes = inventoryItem.child(u"attributes");
    if (attributes.isNull())
        return {};
    const Node counter = attributeWith(attributes, [attributeDefindex](const Node &attribute) {
        // An attribute without a value element is passed over, since its missing value would
        // otherwise read as a count of 0.
        return numberIn(attribute.raw(), "defindex") == attributeDefindex && !attribute.child(u"value").isNull();
    });
    if (counter.isNull())
        return {};
    const Node definition = definitionOf(inventoryItem);
    const Node typeAttribute = attributeWith(definition.child(u"attributes"), [typeAttributeName](const Node &attribute) {
        return attribute.childText(u"name") == typeAttributeName;
    });
    // A definition without the named attribute falls back to type 0.
    const double type = typeAttribute.isNull() ? 0 : numberIn(typeAttribute.raw(), "value");
    const double count = numberIn(counter.raw(), "value");
    return killEaterTypeName(type) + QStringLiteral(": ") + numberText(count);
}

} // namespace GOViews
