#include "core/report/RichTextDocument.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QUrl>

namespace domv::report {

namespace {
// Given for every picture that is not taken: without an image of its own the
// text engine would try to load the name as a file itself.
QImage nothing()
{
    QImage empty(1, 1, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    return empty;
}

// data:image/png;base64,<bytes>
QImage fromData(const QString& path)
{
    const qsizetype comma = path.indexOf(u',');
    if (comma < 0 || !path.left(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
        return {};
    if ((path.size() - comma) / 4 * 3 > RichTextDocument::kMaxImageBytes)
        return {};
    QByteArray bytes = QByteArray::fromBase64(path.mid(comma + 1).toLatin1());
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // a small file may still claim a huge picture
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > 25'000'000)
        return {};
    return reader.read();
}
}

QVariant RichTextDocument::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::ImageResource)
        return {}; // no style sheets from elsewhere
    QImage image;
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        image = fromData(name.path());
    return image.isNull() ? nothing() : image;
}

}
