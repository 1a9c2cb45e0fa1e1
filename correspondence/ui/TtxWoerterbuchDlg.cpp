#include "correspondence/ui/TtxWoerterbuchDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "correspondence/Textregeln.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TtxWoerterbuchDlg::TtxWoerterbuchDlg(const QString& datei, QWidget* parent)
    : QDialog(parent)
    , m_datei(datei)
{
    setObjectName(QStringLiteral("txWoerterbuchDlg"));
    setWindowTitle(QStringLiteral("Hinzugefügte Wörter in das Wörterbuch"));
    auto* bar = new QHBoxLayout;
    auto knopf = [this, bar](const char* name, const QString& text, const QString& hinweis) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hinweis);
        bar->addWidget(b);
        return b;
    };
    QPushButton* zurueck = knopf("ZurueckBtn", QStringLiteral("Zurück"), {});
    QPushButton* loeschen = knopf("LoeschenBtn", QStringLiteral("Löschen"), QStringLiteral("Ausgewähltes Wort löschen"));
    QPushButton* bearbeiten = knopf("BearbeitenBtn", QStringLiteral("Bearbeiten"), QStringLiteral("Ausgewähltes Wort bearbeiten"));
    bar->addStretch(1);
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("WoerterListe"));
    m_liste->setFlow(QListView::TopToBottom);
    m_liste->setWrapping(true);
    m_liste->setResizeMode(QListView::Adjust);
    m_liste->setGridSize(QSize(200, 20));
    m_anzahl = new QLabel(this);
    m_anzahl->setObjectName(QStringLiteral("StatusBar"));
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(new QLabel(QStringLiteral("Hinzugefügte Wörter: (Wörter werden über \"Hinzufügen\" der Rechtschreibprüfung gelernt)"), this));
    lay->addWidget(m_liste, 1);
    lay->addWidget(m_anzahl);
    resize(800, 600);
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(loeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
    connect(bearbeiten, &QPushButton::clicked, this, [this] { Bearbeiten(); });
    connect(m_liste, &QListWidget::itemDoubleClicked, this, [this] { Bearbeiten(); });

    m_liste->addItems(Textregeln::woerterLaden(m_datei));
    if (m_liste->count())
        m_liste->setCurrentRow(0);
    zaehlen();
    m_liste->setFocus();
    TVars::ApplyVistaLook(this);
}

void TtxWoerterbuchDlg::zaehlen()
{
    m_anzahl->setText(QStringLiteral("Anzahl: ") + QString::number(m_liste->count()));
}

// The word the user marked, or nullptr (with a hint when the list is not empty).
QListWidgetItem* TtxWoerterbuchDlg::angeklicktesWort()
{
    if (m_liste->count() == 0)
        return nullptr;
    QListWidgetItem* w = m_liste->currentItem();
    if (!w || !w->isSelected()) {
        MsgDlg(QStringLiteral("Bitte zuerst ein Wort anklicken."), MsgKind::Information);
        return nullptr;
    }
    return w;
}

void TtxWoerterbuchDlg::Loeschen()
{
    QListWidgetItem* w = angeklicktesWort();
    if (!w)
        return;
    delete m_liste->takeItem(m_liste->row(w));
    m_geaendert = true;
    zaehlen();
}

void TtxWoerterbuchDlg::Bearbeiten()
{
    QListWidgetItem* w = angeklicktesWort();
    if (!w)
        return;
    std::optional<QString> neu;
    if (wortFragen) {
        neu = wortFragen(w->text());
    } else {
        bool ok = false;
        const QString t = QInputDialog::getText(this, QStringLiteral("Bearbeiten"), QStringLiteral("Wort: "), QLineEdit::Normal, w->text(), &ok);
        if (ok)
            neu = t;
    }
    if (!neu)
        return;
    const QString meldung = Textregeln::wortPruefen(*neu);
    if (!meldung.isEmpty()) {
        MsgDlg(meldung, MsgKind::Information);
        return;
    }
    w->setText(neu->trimmed());
    m_geaendert = true;
}

void TtxWoerterbuchDlg::done(int r)
{
    if (m_geaendert) {
        QStringList woerter;
        for (int i = 0; i < m_liste->count(); ++i)
            woerter << m_liste->item(i)->text();
        QString fehler;
        if (!Textregeln::woerterSpeichern(m_datei, woerter, &fehler)) {
            MsgDlg(fehler, MsgKind::Error);
            return;
        }
        m_geaendert = false;
    }
    QDialog::done(r);
}

}
