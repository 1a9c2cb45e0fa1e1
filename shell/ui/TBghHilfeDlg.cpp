#include "shell/ui/TBghHilfeDlg.h"

#include "core/ui/DialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace domv {

const QString TBghHilfeDlg::kTitel = QStringLiteral("Hausgeld-VZ trennen in Hausgeld- und Rücklagen-VZ  (BGH-Urteil)");

TBghHilfeDlg::TBghHilfeDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BghHilfeDlg"));
    setWindowTitle(QStringLiteral("Wichtige Informationen für Kunden einer früheren Version"));
    auto* v = new QVBoxLayout(this);
    auto* titel = new QLabel(kTitel, this);
    QFont f = titel->font();
    f.setBold(true);
    titel->setFont(f);
    v->addWidget(titel);
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("RichEdit1"));
    m_text->setReadOnly(true);
    m_text->setPlainText(QStringLiteral(
        "Die Hausgeld-Vorauszahlung eines Eigentümers wird in dieser Version getrennt in eine Hausgeld-Vorauszahlung und je "
        "Rücklagenposition eine Rücklagen-Vorauszahlung.\n\n"
        "Für Kunden einer früheren Version gibt es dafür unter Stammdaten - Weitere Funktionen einen Assistenten. Er teilt die "
        "Vorauszahlungen der Eigentümer auf und bucht den bereits gezahlten Rücklagenanteil um.\n\n"
        "Bitte führen Sie den Assistenten direkt nach dem Datenimport aus und halten Sie dazu den aktuellen Wirtschaftsplan "
        "bereit."));
    m_text->setMinimumSize(480, 220);
    v->addWidget(m_text);
    m_drucken = DialogParts::button(this, QStringLiteral("&Drucken"), QStringLiteral("DruckenBitBtn"));
    m_ok = DialogParts::button(this, QStringLiteral("&OK"), QStringLiteral("OKBitBtn"));
    m_ok->setDefault(true);
    auto* h = new QHBoxLayout;
    h->addWidget(m_drucken);
    h->addStretch();
    h->addWidget(m_ok);
    v->addLayout(h);
    DialogParts::helpKey(this, 186);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_drucken, &QPushButton::clicked, this, [this] { drucken(); });
}

QString TBghHilfeDlg::text() const
{
    return m_text->toPlainText();
}

void TBghHilfeDlg::drucken()
{
    QPrinter printer;
    printer.setDocName(kTitel);
    QPrintDialog dlg(&printer, this);
    if (dlg.exec() == QDialog::Accepted)
        m_text->document()->print(&printer);
}

}
