#include "interchange/PHPToCSV.h"

#include "interchange/CsvTrim.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <QRegularExpression>
#include <memory>

namespace {

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

bool IsElement(const xmlNode* node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE &&
           xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

QString Utf8(const xmlChar* text) {
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

// The text of a node as the page shows it line by line: text as it stands, a <br> as a line break.
void CollectText(const xmlNode* node, QString& out) {
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
            out += Utf8(child->content);
        else if (IsElement(child, "br"))
            out += QLatin1Char('\n');
        else if (child->type == XML_ELEMENT_NODE)
            CollectText(child, out);
    }
}

// A cell's value: its non-blank lines joined by "|", trimmed; a no-break space counts as a space.
QString CellText(const xmlNode* cell) {
    QString text;
    CollectText(cell, text);
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    QStringList kept;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        if (!CsvTrim(line).isEmpty())
            kept << line;
    return CsvTrim(kept.join(QLatin1Char('|')));
}

// A cell holding a comma or a double quote (an entity such as &quot; decoded) goes in double quotes with
// its quotes doubled, so that the line splits into the same cells again.
QString CsvCell(const QString& value) {
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')))
        return value;
    QString doubled = value;
    doubled.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

struct Row {
    QStringList cells;
    bool header = false; // <th> cells only
};

class TableReader {
public:
    void Walk(const xmlNode* node) {
        for (; node; node = node->next) {
            if (node->type != XML_ELEMENT_NODE)
                continue;
            if (IsElement(node, "title") && !titleSeen_) {
                titleSeen_ = true;
                QString text;
                CollectText(node, text);
                titleIndex_ = int(out_.size());
                out_ << CsvTrim(text);
                continue;
            }
            if (IsElement(node, "tr")) {
                ReadRow(node);
                continue; // a table inside a row's cell is part of the cell's text
            }
            Walk(node->children);
        }
    }

    bool Finish(QStringList& lines, QString* error) {
        if (columns_ < 0) {
            if (error)
                *error = QStringLiteral("the file holds no table cell");
            return false;
        }
        if (titleIndex_ >= 0)
            out_[titleIndex_] += QString(qMax(0, columns_ - 1), QLatin1Char(','));
        lines = out_;
        return true;
    }

private:
    void ReadRow(const xmlNode* tr) {
        QStringList data;
        QStringList captions;
        for (const xmlNode* cell = tr->children; cell; cell = cell->next) {
            if (IsElement(cell, "td"))
                data << CsvCell(CellText(cell));
            else if (IsElement(cell, "th"))
                captions << CellText(cell);
        }
        if (!data.isEmpty()) {
            if (columns_ < 0)
                columns_ = int(data.size());
            out_ << data.join(QLatin1Char(','));
        } else if (!captions.isEmpty()) {
            const QString header = CsvTrim(captions.join(QLatin1Char(',')));
            if (!header.isEmpty())
                out_ << header;
        }
    }

    QStringList out_;
    int columns_ = -1; // cells of the first data row; none yet
    int titleIndex_ = -1;
    bool titleSeen_ = false;
};

} // namespace

bool IsWebsiteHtmlExport(const QStringList& lines) {
    return !lines.isEmpty() && lines.first().toLower() == QLatin1String("<html>");
}

bool PHPToCSV(QStringList& lines, QString* error) {
    const QByteArray html = lines.join(QLatin1Char('\n')).toUtf8();
    // The text is already decoded: a <meta charset> in the page must not re-decode it.
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                        HTML_PARSE_IGNORE_ENC;
    Doc doc(htmlReadMemory(html.constData(), int(html.size()), nullptr, "UTF-8", options));
    if (!doc) {
        if (error)
            *error = QStringLiteral("the file cannot be read as HTML");
        return false;
    }
    TableReader reader;
    reader.Walk(xmlDocGetRootElement(doc.get()));
    return reader.Finish(lines, error);
}
