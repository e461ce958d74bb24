// The default font and the font commands.
#include "TFrmPrincipal.h"

#include <QLineEdit>

void TFrmPrincipal::MostrarFuenteXDefecto(const TFuente& fuente) {
    DefFont = fuente;
    EditNameDef->setText(fuente.Nombre);
    EditSizeDef->setText(QString::number(fuente.Tamano));
    const std::uint8_t estilo = fuente.Estilo & (fsNegrita | fsCursiva | fsSubrayado | fsTachado);
    EditStyleDef->setText(estilo == fsNegrita   ? QStringLiteral("Negrita")
                          : estilo == fsCursiva ? QStringLiteral("Cursiva")
                                                : QStringLiteral("Normal"));
    QPalette paleta = EditColorDef->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        paleta.setColor(grupo, QPalette::Base, ColorQt(fuente.Color));
    EditColorDef->setPalette(paleta);
}
