#include "correspondence/ui/TtxInsertTabDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "correspondence/ui/OkAbbruchLeiste.h"
#include "correspondence/ui/TX.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TtxInsertTabDlg::TtxInsertTabDlg(TX& tx, QWidget* parent)
    : QDialog(parent)
    , m_tx(tx)
{
    setObjectName(QStringLiteral("txInsertTabDlg"));
    setWindowTitle(QStringLiteral("Tabelle einfügen"));
    auto combo = [this](const char* name, int bis) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        for (int i = 1; i <= bis; ++i)
            c->addItem(QString::number(i));
        c->setCurrentText(QStringLiteral("2"));
        return c;
    };
    m_spalten = combo("SpaltenCBox", 12);
    m_zeilen = combo("ZeilenCBox", 100);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Spalten:"), m_spalten);
    form->addRow(QStringLiteral("Zeilen:"), m_zeilen);
    okAbbruchLeiste(this, form, [this] { OKBtnClick(); });
    TVars::ApplyVistaLook(this);
}

void TtxInsertTabDlg::OKBtnClick()
{
    // The counts come from the lists; typed text that is no count in range is refused.
    bool okS = false, okZ = false;
    const int s = m_spalten->currentText().trimmed().toInt(&okS);
    const int z = m_zeilen->currentText().trimmed().toInt(&okZ);
    if (!okS || !okZ || s < 1 || s > 12 || z < 1 || z > 100) {
        MsgDlg(QStringLiteral("Bitte eine Spaltenzahl von 1 bis 12 und eine Zeilenzahl von 1 bis 100 wählen."), MsgKind::Information);
        return;
    }
    m_tx.TableInsert(z, s);
    accept();
}

}
