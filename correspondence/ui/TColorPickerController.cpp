#include "correspondence/ui/TColorPickerController.h"
#include "correspondence/Farbgalerie.h"

#include <QApplication>
#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace domv {

namespace {

QIcon swatch(const QColor& c, int groesse)
{
    QPixmap p(groesse, groesse);
    p.fill(Qt::transparent);
    QPainter m(&p);
    if (c.isValid())
        m.fillRect(0, 0, groesse, groesse, c);
    m.setPen(QColor(128, 128, 128));
    m.drawRect(0, 0, groesse - 1, groesse - 1);
    return QIcon(p);
}

QColor fenster()
{
    return QApplication::palette().color(QPalette::Base);
}

QColor fensterText()
{
    return QApplication::palette().color(QPalette::Text);
}

}

TColorPickerController::TColorPickerController(int art, QToolButton* knopf, QObject* parent)
    : QObject(parent)
    , m_art(art)
    , m_knopf(knopf)
{
    m_menu = new QMenu(knopf);
    m_menu->setObjectName(art == 0 ? QStringLiteral("dxRibbonDropDownGallery") : QStringLiteral("dxRibbonDropDownGalleryBK"));
    m_galerie = new QWidget(m_menu);
    auto* lay = new QVBoxLayout(m_galerie);
    lay->setSpacing(4);
    lay->addWidget(new QLabel(QStringLiteral("Farbschema"), m_galerie));
    m_raster = new QGridLayout;
    m_raster->setSpacing(1);
    for (int i = 0; i < 60; ++i) {
        m_themenFelder[size_t(i)] = feld(QColor());
        m_raster->addWidget(m_themenFelder[size_t(i)], i / 10 + (i >= 10 ? 1 : 0), i % 10);
    }
    m_raster->setRowMinimumHeight(1, 4);
    lay->addLayout(m_raster);
    lay->addWidget(new QLabel(QStringLiteral("Standard Farben"), m_galerie));
    auto* standard = new QGridLayout;
    standard->setSpacing(1);
    const std::array<QColor, 10> s = Farbgalerie::standardFarben();
    for (int i = 0; i < 10; ++i)
        standard->addWidget(feld(s[size_t(i)]), 0, i);
    lay->addLayout(standard);
    m_eigeneTitel = new QLabel(QStringLiteral("Eigene Farben"), m_galerie);
    m_eigeneTitel->hide();
    lay->addWidget(m_eigeneTitel);
    m_eigeneRaster = new QGridLayout;
    m_eigeneRaster->setSpacing(1);
    lay->addLayout(m_eigeneRaster);
    auto* galerieAktion = new QWidgetAction(m_menu);
    galerieAktion->setDefaultWidget(m_galerie);
    m_menu->addAction(galerieAktion);
    m_menu->addSeparator();
    QAction* autoAktion = m_menu->addAction(swatch(art == 0 ? QColor(0, 0, 0) : QColor(255, 255, 255), 16),
                                            art == 0 ? QStringLiteral("&Standard Schriftfarbe (Schwarz)")
                                                     : QStringLiteral("&Standard Hintergrundfarbe (Weiß)"));
    autoAktion->setObjectName(QStringLiteral("AutomatischAktion"));
    connect(autoAktion, &QAction::triggered, this, [this] { automatisch(); });
    QAction* weitere = m_menu->addAction(QStringLiteral("&Weitere Farben..."));
    weitere->setObjectName(QStringLiteral("WeitereFarbenAktion"));
    connect(weitere, &QAction::triggered, this, [this] { weitereFarben(); });
    if (m_knopf) {
        m_knopf->setMenu(m_menu);
        m_knopf->setPopupMode(QToolButton::MenuButtonPopup);
    }
    farbDialog = [](const QColor& aktuell) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(aktuell, QApplication::activeWindow(), QStringLiteral("Farbe"));
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    };
    setThema(0);
    glyphe();
}

QToolButton* TColorPickerController::feld(const QColor& c)
{
    auto* b = new QToolButton(m_galerie);
    b->setAutoRaise(true);
    b->setFixedSize(18, 18);
    b->setIconSize(QSize(14, 14));
    b->setProperty("farbe", c);
    b->setIcon(swatch(c, 14));
    b->setToolTip(c.isValid() ? Farbgalerie::farbName(c) : QString());
    connect(b, &QToolButton::clicked, this, [this, b] {
        waehlen(b->property("farbe").value<QColor>());
        m_menu->close();
    });
    return b;
}

void TColorPickerController::setThema(int thema)
{
    m_thema = std::clamp(thema, 0, Farbgalerie::kThemen - 1);
    themaZeichnen();
}

std::array<QColor, 10> TColorPickerController::themenZeile() const
{
    return Farbgalerie::themenFarben(m_thema, fenster(), fensterText());
}

std::array<std::array<QColor, 10>, 5> TColorPickerController::abstufungen() const
{
    return Farbgalerie::abstufungsZeilen(themenZeile());
}

void TColorPickerController::themaZeichnen()
{
    const std::array<QColor, 10> zeile = themenZeile();
    const auto tints = Farbgalerie::abstufungsZeilen(zeile);
    for (int i = 0; i < 60; ++i) {
        const QColor c = i < 10 ? zeile[size_t(i)] : tints[size_t(i / 10 - 1)][size_t(i % 10)];
        QToolButton* b = m_themenFelder[size_t(i)];
        b->setProperty("farbe", c);
        b->setIcon(swatch(c, 14));
        b->setToolTip(Farbgalerie::farbName(c));
    }
}

QColor TColorPickerController::wirksameFarbe() const
{
    return Farbgalerie::wirksam(m_farbe, m_art == 1);
}

void TColorPickerController::setFarbe(const std::optional<QColor>& farbe)
{
    const std::optional<QColor> neu = farbe ? Farbgalerie::gesetzt(*farbe) : std::nullopt;
    if (neu == m_farbe)
        return;
    m_farbe = neu;
    glyphe();
    emit farbeGeaendert(this);
}

void TColorPickerController::waehlen(const QColor& farbe)
{
    setFarbe(farbe);
}

void TColorPickerController::automatisch()
{
    setFarbe(std::nullopt);
}

void TColorPickerController::weitereFarben()
{
    const std::optional<QColor> c = farbDialog ? farbDialog(wirksameFarbe()) : std::nullopt;
    if (!c)
        return;
    m_eigeneTitel->show();
    m_eigene.push_back(*c);
    m_eigeneRaster->addWidget(feld(*c), int(m_eigene.size() - 1) / 10, int(m_eigene.size() - 1) % 10);
    setFarbe(*c);
}

bool TColorPickerController::eigeneSichtbar() const
{
    return !m_eigeneTitel->isHidden();
}

void TColorPickerController::glyphe()
{
    if (!m_knopf)
        return;
    // The button's glyph: a bar in the colour under the letter (automatic: white
    // background, the dark red of automatic text).
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setPen(QColor(0, 0, 0));
    m.drawText(QRect(0, 0, 16, 11), Qt::AlignCenter, m_art == 0 ? QStringLiteral("A") : QStringLiteral("ab"));
    const QColor balken = m_farbe ? *m_farbe : (m_art == 1 ? QColor(255, 255, 255) : QColor(26, 0, 0));
    m.fillRect(0, 11, 16, 5, balken);
    m.setPen(QColor(128, 128, 128));
    m.drawRect(0, 11, 15, 4);
    m_knopf->setIcon(QIcon(p));
}

}
