#pragma once
#include <QByteArray>
#include <QImage>
#include <QTextFormat>
#include <optional>

class QTextDocument;

namespace domv::report {

// Pictures inside a rich text travel as PNG in a data URL; the readers and writers of the
// document formats and the word processor's picture command share these steps.

// A picture read from a file or a document: decoded only when it names a sane size (at
// most 25 million pixels), then written as PNG. Nothing when it cannot be read.
struct PngBild {
    QImage image;
    QByteArray png;
};
std::optional<PngBild> alsPng(const QByteArray& bytes);

// The image format of PNG bytes for a rich text, on the character format it stands in.
QTextImageFormat bildFormat(const QByteArray& png, const QTextCharFormat& umgebung = {});

// The picture an image format shows in its document, as PNG, and its size in points: the
// format's, else one point per pixel. Nothing when the document holds no such picture.
struct Bildausgabe {
    QImage image;
    QByteArray png;
    double breite = 0;
    double hoehe = 0;
};
std::optional<Bildausgabe> bildAusgabe(const QTextImageFormat& f, const QTextDocument* doc);

}
