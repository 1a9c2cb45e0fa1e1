#include "core/report/RichTextBild.h"

#include <QBuffer>
#include <QImageReader>
#include <QTextDocument>
#include <QUrl>

namespace domv::report {

namespace {
QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer aus(&bytes);
    aus.open(QIODevice::WriteOnly);
    image.save(&aus, "PNG");
    return bytes;
}
}

std::optional<PngBild> alsPng(const QByteArray& bytes)
{
    QBuffer puffer(const_cast<QByteArray*>(&bytes));
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer);
    const QSize s = leser.size();
    if (!s.isValid() || qint64(s.width()) * s.height() > 25'000'000)
        return std::nullopt;
    const QImage image = leser.read();
    if (image.isNull())
        return std::nullopt;
    return PngBild{image, png(image)};
}

QTextImageFormat bildFormat(const QByteArray& png, const QTextCharFormat& umgebung)
{
    QTextImageFormat f;
    f.merge(umgebung);
    f.setName(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
    return f;
}

std::optional<Bildausgabe> bildAusgabe(const QTextImageFormat& f, const QTextDocument* doc)
{
    const QImage image = const_cast<QTextDocument*>(doc)->resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
    if (image.isNull())
        return std::nullopt;
    return Bildausgabe{image, png(image), f.width() > 0 ? f.width() : image.width(), f.height() > 0 ? f.height() : image.height()};
}

}
