#include "masterdata/ui/Fotoseite.h"
#include "core/Messages.h"
#include "core/db/Dataset.h"
#include "masterdata/Geraete.h"
#include "masterdata/ui/Eingaben.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TViewForm.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

namespace {
const QSize kRahmen(360, 270);

// The picture area: double-click shows the original size, the right button the commands.
class Bildflaeche : public QLabel {
public:
    Bildflaeche(QWidget* parent, Fotoseite* seite, QMenu* menu)
        : QLabel(parent), m_seite(seite), m_menu(menu) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override { Fensterteile::ausfuehren(m_seite, [this] { m_seite->originalgroesse(); }); }
    void contextMenuEvent(QContextMenuEvent* e) override { m_menu->popup(e->globalPos()); }

private:
    Fotoseite* m_seite;
    QMenu* m_menu;
};
}

Fotoseite::Fotoseite(Dataset& fotos, Art art, std::function<void(Dataset&)> neueZeile, QWidget* parent)
    : QWidget(parent)
    , m_ds(fotos)
    , m_art(std::move(art))
    , m_neueZeile(std::move(neueZeile))
{
    const QString e = m_art.knopfEndung;
    m_grid = Fensterteile::grid(this, QStringLiteral("FotoGrid"), m_ds);
    Fensterteile::zeileVerbinden(m_grid, m_ds);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("FotoPopupMenu"));
    m_bildLabel = new Bildflaeche(this, this, menu);
    m_bildLabel->setObjectName(QStringLiteral("FotoImage"));
    m_bildLabel->setFixedSize(kRahmen);
    m_bildLabel->setAlignment(Qt::AlignCenter);
    m_bildLabel->setFrameShape(QFrame::StyledPanel);
    m_ort = new QLabel(this);
    m_ort->setObjectName(QStringLiteral("FotoOrt"));
    m_ort->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_verschoben = new QLabel(QStringLiteral("Verschoben/gelöscht"), this);
    m_verschoben->setObjectName(QStringLiteral("VerschobenLabel"));
    m_verschoben->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_verschoben->hide();

    auto* knoepfe = new QVBoxLayout;
    auto knopf = [&](const QString& name, const QString& text, void (Fotoseite::*aktion)()) {
        QPushButton* b = Fensterteile::knopf(this, name + e, text);
        knoepfe->addWidget(b);
        connect(b, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this, aktion] { (this->*aktion)(); }));
        return b;
    };
    knopf(QStringLiteral("FotoAdd"), QStringLiteral("&Neu"), &Fotoseite::neu);
    knopf(QStringLiteral("FotoEd"), QStringLiteral("&Ändern"), &Fotoseite::aendern);
    knopf(QStringLiteral("FotoDel"), m_art.loeschenText, &Fotoseite::entfernen);
    knopf(QStringLiteral("Orig"), QStringLiteral("&Originalgrösse"), &Fotoseite::originalgroesse);
    knopf(QStringLiteral("FotoPfad"), QStringLiteral("&Anderer Ort"), &Fotoseite::anderOrt);
    knoepfe->addStretch();

    auto eintrag = [&](const QString& text, void (Fotoseite::*aktion)()) {
        menu->addAction(text, this, Fensterteile::geschuetzt(this, [this, aktion] { (this->*aktion)(); }));
    };
    eintrag(QStringLiteral("Neu"), &Fotoseite::neu);
    eintrag(QStringLiteral("Löschen"), &Fotoseite::entfernen);
    eintrag(QStringLiteral("Beschreibung ändern"), &Fotoseite::aendern);
    eintrag(QStringLiteral("Ort ändern"), &Fotoseite::anderOrt);
    eintrag(QStringLiteral("Originalgrösse"), &Fotoseite::originalgroesse);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& p) { menu->popup(m_grid->viewport()->mapToGlobal(p)); });
    connect(m_grid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] { aendern(); }));
    connect(&m_ds, &QAbstractItemModel::modelReset, this, [this] { m_spalten = false; });
    connect(&m_ds, &Dataset::currentChanged, this, [this] {
        if (isVisible())
            anzeigen();
    });

    auto* lay = new QGridLayout(this);
    lay->addWidget(m_grid, 0, 0, 3, 1);
    lay->addWidget(m_bildLabel, 0, 1);
    lay->addWidget(m_verschoben, 1, 1, Qt::AlignTop);
    lay->addLayout(knoepfe, 0, 2, 3, 1);
    auto* ortZeile = new QHBoxLayout;
    auto* ortTitel = new QLabel(QStringLiteral("Ort:"), this);
    ortTitel->setObjectName(QStringLiteral("FotoOrtTitel"));
    ortZeile->addWidget(ortTitel);
    ortZeile->addWidget(m_ort, 1);
    lay->addLayout(ortZeile, 3, 0, 1, 3);
    lay->setColumnStretch(0, 1);
}

bool Fotoseite::leer() const
{
    return !m_ds.isOpen() || m_ds.isEmpty();
}

void Fotoseite::anzeigen()
{
    if (m_ds.isOpen() && !m_spalten) {
        Fensterteile::spaltenSetzen(m_grid, m_ds, {{QStringLiteral("BESCHR"), QStringLiteral("Beschreibung")}});
        m_spalten = true;
    }
    m_bild = QPixmap();
    QString pfad;
    if (!leer() && m_ds.currentRow() >= 0) {
        pfad = Fensterteile::feld(m_ds, QStringLiteral("PFAD"));
        if (!pfad.isEmpty() && QFileInfo(pfad).isFile()) {
            QImageReader leser(pfad);
            leser.setAutoTransform(true);
            const QImage bild = leser.read();
            if (!bild.isNull())
                m_bild = QPixmap::fromImage(bild);
        }
    }
    if (m_bild.isNull()) {
        m_bildLabel->clear();
    } else {
        m_bildLabel->setPixmap(m_bild.scaled(Geraete::anzeigeGroesse(m_bild.size(), m_bildLabel->size()), Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation));
    }
    m_ort->setText(pfad);
    const bool zeigeOrt = !m_art.ortNurMitBild || !m_bild.isNull();
    m_ort->setVisible(zeigeOrt);
    findChild<QLabel*>(QStringLiteral("FotoOrtTitel"))->setVisible(zeigeOrt);
    m_verschoben->setVisible(m_art.mitVerschoben && m_bild.isNull() && !leer());
}

void Fotoseite::nachher()
{
    anzeigen();
    if (gespeichert)
        gespeichert();
}

void Fotoseite::neu()
{
    QString beschreibung;
    if (!Eingaben::text(this, QStringLiteral("Foto"), QStringLiteral("Beschreibung: "), beschreibung))
        return;
    const QString pfad = Eingaben::dateiWahl()(this, QStringLiteral("Foto"), Eingaben::kBildFilter, QString());
    if (pfad.isEmpty())
        return;
    m_ds.append();
    m_neueZeile(m_ds);
    Fensterteile::setzen(m_ds, QStringLiteral("BESCHR"), beschreibung.left(512));
    m_ds.setValue(QStringLiteral("PFAD"), pfad.left(512));
    m_ds.post();
    nachher();
}

void Fotoseite::aendern()
{
    if (leer()) {
        Fensterteile::listeLeer();
        return;
    }
    QString beschreibung = Fensterteile::feld(m_ds, QStringLiteral("BESCHR"));
    if (!Eingaben::text(this, QStringLiteral("Foto"), QStringLiteral("Beschreibung: "), beschreibung))
        return;
    m_ds.edit();
    Fensterteile::setzen(m_ds, QStringLiteral("BESCHR"), beschreibung.left(512));
    m_ds.post();
    nachher();
}

void Fotoseite::entfernen()
{
    if (leer()) {
        Fensterteile::listeLeer();
        return;
    }
    m_ds.remove();
    nachher();
}

void Fotoseite::anderOrt()
{
    if (leer()) {
        Fensterteile::listeLeer();
        return;
    }
    const QString pfad =
        Eingaben::dateiWahl()(this, QStringLiteral("Foto"), Eingaben::kBildFilter, Fensterteile::feld(m_ds, QStringLiteral("PFAD")));
    if (pfad.isEmpty())
        return;
    m_ds.edit();
    m_ds.setValue(QStringLiteral("PFAD"), pfad.left(512));
    m_ds.post();
    nachher();
}

void Fotoseite::originalgroesse()
{
    if (m_bild.isNull()) {
        MsgDlg(m_art.msgKeinBild, MsgKind::Information);
        return;
    }
    const QSize groesse = m_art.fensterNachBild ? m_bild.size() + QSize(8, 40) : QSize();
    TViewForm::zeigen(window(), m_bild, Fensterteile::feld(m_ds, QStringLiteral("BESCHR")), groesse);
}

}
