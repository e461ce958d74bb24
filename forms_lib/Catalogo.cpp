/*
 * Builds a catalog of form variables, a fixed array indexed by slot number, and answers questions
 * about it by name or by category. The array and its index are computed at compile time: the
 * source tables are placed at fixed slots, the numbered label groups are generated after them, and
 * a hash index over the names is derived from the finished array. Lookups by name go through
 * Buscar and that index, while lookups by category walk the array. Both are constant data, ready
 * before any code runs.
 */
#include "forms_lib/Catalogo.h"

#include <span>
#include <string_view>

namespace {

// One row of the source tables, without its category, which comes from the block or label group
// the row is placed with. Nombre views a string literal, so the view stays valid for the whole
// program.
struct TFuenteVariable {
    std::string_view Nombre;
    TTipoDato Tipo;
    // One byte, so 255 is the most a row can state; the largest value in the tables is the 200 of
    // LugarDeEntrega.
    std::uint8_t Largo;
    // Stated for each row because it does not follow from Tipo: EfectivoRecibido is tdImporte but
    // aligned left, and UnidadRn is tdTexto but aligned right.
    TAlineacion Alineacion;
};

// A run of rows of one category in consecutive slots. Row k, counted from 0, lands in PrimerSlot +
// k: CantidadRn is row 2 of the block at 90, so its slot is 92. Inserting or removing a row in the
// middle therefore moves every row after it, and adding one at the end needs a free slot there:
// kRenglon has none, since it ends at 122 and kTotales starts at 123.
struct TBloque {
    TCategoriaVariable Categoria;
    int PrimerSlot;
    std::span<const TFuenteVariable> Entradas;
};

// Each block lists its entries in slot order, which is also the order of the variable list.
// Names are kept exactly as the business suite spells them, misspellings and the trailing
// blank of "ValorSegundaDivisa " included.

// slots 0-17
constexpr TFuenteVariable kEmisor[] = {
    {"NombreEmisor", tdTexto, 40, alIzquierda},
    {"NombreFantasiaEmisor", tdTexto, 40, alIzquierda},
    {"DireccionEmisor", tdTexto, 40, alIzquierda},
    {"TelefonoEmisor", tdTexto, 20, alIzquierda},
    {"LocalidadEmisor", tdTexto, 80, alIzquierda},
    {"CodPostalEmisor", tdTexto, 10, alIzquierda},
    {"DomicilioCompletoEmisor", tdTexto, 120, alIzquierda},
    {"FaxEmisor", tdTexto, 20, alIzquierda},
    {"MailEmisor", tdTexto, 30, alIzquierda},
    {"WebEmisor", tdTexto, 30, alIzquierda},
    {"CuitEmisor", tdTexto, 13, alIzquierda},
    {"CondicionIVAEmisor", tdTexto, 40, alIzquierda},
    {"NroIngBrutosEmisor", tdTexto, 20, alIzquierda},
    {"NroImpInternosEmisor", tdTexto, 20, alIzquierda},
    {"NroJubilacionEmisor", tdTexto, 20, alIzquierda},
    {"LineaEspecialEmisor", tdTexto, 100, alIzquierda},
    {"FechaInicActividades", tdFecha, 10, alIzquierda},
    {"CBUEmisor", tdTexto, 30, alIzquierda},
};
// slots 44-86
constexpr TFuenteVariable kComprobante[] = {
    {"FechaComprobante", tdFecha, 10, alIzquierda},
    {"HoraComprobante", tdHora, 8, alIzquierda},
    {"FechaComprobanteDia", tdTexto, 2, alIzquierda},
    {"FechaComprobanteMes", tdTexto, 2, alIzquierda},
    {"FechaComprobanteAno", tdTexto, 4, alIzquierda},
    {"FechaVtoComprobante", tdFecha, 10, alIzquierda},
    {"NombreComprobante", tdTexto, 30, alIzquierda},
    {"NroComprobante", tdTexto, 20, alIzquierda},
    {"NroCompYNroPtoVta", tdTexto, 30, alIzquierda},
    {"NombreYNroCompleto", tdTexto, 40, alIzquierda},
    {"TipoComprobante", tdTexto, 7, alIzquierda},
    {"ModeloComprobante", tdTexto, 1, alIzquierda},
    {"ConceptoComprobante", tdTexto, 100, alIzquierda},
    {"CodigoVendedor", tdTexto, 10, alIzquierda},
    {"CodigoNombreVendedor", tdTexto, 60, alIzquierda},
    {"NombreVendedor", tdTexto, 60, alIzquierda},
    {"CondiciondePago1", tdTexto, 100, alIzquierda},
    {"CondiciondePago2", tdTexto, 100, alIzquierda},
    {"NotaComprobante1", tdTexto, 100, alIzquierda},
    {"NotaComprobante2", tdTexto, 100, alIzquierda},
    {"NotaComprobante3", tdTexto, 100, alIzquierda},
    {"NotaComprobante4", tdTexto, 100, alIzquierda},
    {"NroRemito", tdTexto, 100, alIzquierda},
    {"NroPresup", tdTexto, 100, alIzquierda},
    {"NroPedido", tdTexto, 100, alIzquierda},
    {"NroOrdenCompra", tdTexto, 120, alIzquierda},
    {"NombreCopia", tdTexto, 15, alIzquierda},
    {"NroHoja", tdTexto, 20, alIzquierda},
    {"NroMesa", tdTexto, 3, alIzquierda},
    {"NroCuota", tdTexto, 3, alIzquierda},
    {"FechaEnLetras", tdTexto, 50, alIzquierda},
    {"CAIE", tdTexto, 50, alIzquierda},
    {"CAIEVto", tdFecha, 10, alIzquierda},
    {"CodNroFEAFIP", tdTexto, 40, alIzquierda},
    {"CodBarrasAFIP", tdCodBarras, 60, alIzquierda},
    {"CodBarrasIdComp", tdCodBarras, 10, alIzquierda},
    {"IncoTerms", tdTexto, 20, alIzquierda},
    {"DestinoComprobante", tdTexto, 50, alIzquierda},
    {"Periodo", tdTexto, 20, alIzquierda},
    {"FechaMaxEntrega", tdFecha, 10, alIzquierda},
    {"UsuarioComprobante", tdTexto, 20, alIzquierda},
    {"EstadoComprobante", tdTexto, 20, alIzquierda},
    {"BultosDelComprobante", tdTexto, 10, alIzquierda},
};
// slots 90-122
constexpr TFuenteVariable kRenglon[] = {
    {"CodigoArticuloRn", tdTexto, 20, alIzquierda},
    {"CodigoExtArticuloRn", tdTexto, 20, alIzquierda},
    {"CantidadRn", tdImporte, 10, alDerecha},
    {"PiezasRn", tdImporte, 10, alDerecha},
    {"PaquetesRn", tdImporte, 10, alDerecha},
    {"UnidadRn", tdTexto, 12, alDerecha},
    {"DescripcionRn", tdTexto, 120, alIzquierda},
    {"ImpDescuentoRn", tdImporte, 12, alDerecha},
    {"PorcDescuentoRn", tdImporte, 6, alDerecha},
    {"ImporteUnitSinDescRn", tdImporte, 13, alDerecha},
    {"ImporteUnitRn", tdImporte, 13, alDerecha},
    {"ImporteUnitFinalRn", tdImporte, 13, alDerecha},
    {"ImporteUnitFinalSinDescRn", tdImporte, 13, alDerecha},
    {"PorcIVARn", tdImporte, 12, alDerecha},
    {"ImporteIVARn", tdImporte, 13, alDerecha},
    {"ImporteTotalRn", tdImporte, 13, alDerecha},
    {"ImporteTotalFinalRn", tdImporte, 13, alDerecha},
    {"CantEntregadaEnPedidoRn", tdImporte, 8, alDerecha},
    {"CantFaltaEnPedidoRn", tdImporte, 8, alDerecha},
    {"NroDespachoRn", tdTexto, 20, alIzquierda},
    {"AduanaDelDespachoRn", tdTexto, 20, alIzquierda},
    {"OrigenDespachoRn", tdTexto, 20, alIzquierda},
    {"DespachoCompletoRn", tdTexto, 80, alIzquierda},
    {"ConceptoRn", tdTexto, 120, alIzquierda},
    {"CodBarrasArticuloRn", tdCodBarras, 20, alIzquierda},
    {"CodArtProveedorRn", tdTexto, 40, alIzquierda},
    {"MarcaArticuloRn", tdTexto, 40, alIzquierda},
    {"ObservacionRn", tdTexto, 80, alIzquierda},
    {"EstadoRn", tdTexto, 20, alIzquierda},
    {"DatosVehiculoRn", tdTexto, 120, alIzquierda},
    {"DatosLotesRn", tdTexto, 80, alIzquierda},
    {"PesoRn", tdImporte, 8, alDerecha},
    {"PaisRn", tdTexto, 10, alIzquierda},
};
// slots 123-170
constexpr TFuenteVariable kTotales[] = {
    {"SubtotalComprobante", tdImporte, 20, alDerecha},
    {"Descuentos", tdTexto, 20, alIzquierda},
    {"ImpDescuento", tdImporte, 12, alDerecha},
    {"PrecioUnitSinDesc", tdImporte, 12, alDerecha},
    {"SubtotalConDesc", tdImporte, 20, alDerecha},
    {"ImporteIVATotal", tdImporte, 20, alDerecha},
    {"PorcentajeIVA1", tdImporte, 6, alDerecha},
    {"ImporteIVA1", tdImporte, 12, alDerecha},
    {"PorcentajeIVA2", tdImporte, 6, alDerecha},
    {"ImporteIVA2", tdImporte, 12, alDerecha},
    {"PorcentajeIVA3", tdImporte, 6, alDerecha},
    {"ImporteIVA3", tdImporte, 12, alDerecha},
    {"GravadoIVA3", tdImporte, 12, alDerecha},
    {"PorcentajeIVA4", tdImporte, 6, alDerecha},
    {"ImporteIVA4", tdImporte, 12, alDerecha},
    {"PorcentajeImpuesto", tdImporte, 6, alDerecha},
    {"ImporteImpuesto", tdImporte, 12, alDerecha},
    {"TotalComprobante", tdImporte, 20, alDerecha},
    {"TotalComprobanteVto1", tdImporte, 20, alDerecha},
    {"TotalComprobanteVto2", tdImporte, 20, alDerecha},
    {"ImporteEnLetras1", tdTexto, 80, alIzquierda},
    {"ImporteEnLetras2", tdTexto, 80, alIzquierda},
    {"ValorMercaRemitida", tdImporte, 12, alDerecha},
    {"SubtotalGravado", tdImporte, 20, alDerecha},
    {"SubtotalNoGravado", tdImporte, 20, alDerecha},
    {"SubtotalSinImpuesto", tdImporte, 20, alDerecha},
    {"ImpIVAMonedaNacional", tdImporte, 20, alDerecha},
    {"PorcRetIngresosBrutos", tdImporte, 6, alDerecha},
    {"ValorRetIngresosBrutos", tdImporte, 12, alDerecha},
    {"ValorRetIngBrutosXUnidad", tdImporte, 12, alDerecha},
    {"TotalPesoComprobante", tdImporte, 12, alDerecha},
    {"CantidadArticuloComp", tdImporte, 12, alDerecha},
    {"CantidadPiezasComp", tdImporte, 12, alDerecha},
    {"TotalPercepcion1", tdTexto, 100, alIzquierda},
    {"TotalPercepcion2", tdTexto, 100, alIzquierda},
    {"TotalPercepcion3", tdTexto, 100, alIzquierda},
    {"TotalPercepcion4", tdTexto, 100, alIzquierda},
    {"TotalPercepcion5", tdTexto, 100, alIzquierda},
    {"TotalPercepcion6", tdTexto, 100, alIzquierda},
    {"TotalPercepcion7", tdTexto, 100, alIzquierda},
    {"TotalPercepcion8", tdTexto, 100, alIzquierda},
    {"TotalPercepcion9", tdTexto, 100, alIzquierda},
    {"PorcPercepcion1", tdImporte, 6, alDerecha},
    {"PorcPercepcion2", tdImporte, 6, alDerecha},
    {"PorcPercepcion3", tdImporte, 6, alDerecha},
    {"EfectivoRecibido", tdImporte, 12, alIzquierda},
    {"Vuelto", tdImporte, 12, alIzquierda},
    {"ImporteRecargoFijo", tdImporte, 12, alIzquierda},
};
// slots 177-183
constexpr TFuenteVariable kDivisa[] = {
    {"NombreSegundaDivisa", tdTexto, 10, alIzquierda},
    {"AbrevSegundaDivisa", tdTexto, 3, alIzquierda},
    {"ValorSegundaDivisa ", tdImporte, 12, alDerecha},
    {"TotalEquivSegundaDivisa", tdImporte, 12, alDerecha},
    {"ValorMonedaFacturacion", tdImporte, 12, alDerecha},
    {"NombreDivisaFacturacion", tdTexto, 20, alIzquierda},
    {"AbrevDivisaFacturacion", tdTexto, 3, alIzquierda},
};
// slots 194-222
constexpr TFuenteVariable kCliente[] = {
    {"CodigoCliente", tdTexto, 10, alIzquierda},
    {"NombreCliente", tdTexto, 120, alIzquierda},
    {"NombreFantasiaCliente", tdTexto, 120, alIzquierda},
    {"CodYNomCliente", tdTexto, 70, alIzquierda},
    {"DireccionCliente", tdTexto, 80, alIzquierda},
    {"LocalidadCliente", tdTexto, 80, alIzquierda},
    {"ProvinciaCliente", tdTexto, 20, alIzquierda},
    {"LocalidadProvinciaCliente", tdTexto, 120, alIzquierda},
    {"DomicilioCompletoCliente", tdTexto, 120, alIzquierda},
    {"TelefonoCliente", tdTexto, 20, alIzquierda},
    {"FaxCliente", tdTexto, 20, alIzquierda},
    {"CodPostalCliente", tdTexto, 10, alIzquierda},
    {"NroCUITCliente", tdTexto, 20, alIzquierda},
    {"CondIVACliente", tdTexto, 40, alIzquierda},
    {"CodCondIVACliente", tdTexto, 1, alIzquierda},
    {"CondIVACliCFinalX", tdTexto, 1, alIzquierda},
    {"CondIVACliRespInscX", tdTexto, 1, alIzquierda},
    {"CondIVACliMonoX", tdTexto, 1, alIzquierda},
    {"CondIVACliExentoX", tdTexto, 1, alIzquierda},
    {"CodProveedorCliente", tdTexto, 30, alIzquierda},
    {"ContactoCliente", tdTexto, 30, alIzquierda},
    {"EMailCliente", tdTexto, 40, alIzquierda},
    {"WebCliente", tdTexto, 40, alIzquierda},
    {"SaldoCtaCteCliente", tdImporte, 12, alDerecha},
    {"LeyendaSaldoCtaCteCliente", tdTexto, 80, alDerecha},
    {"ObservacionesCliente", tdTexto, 80, alIzquierda},
    {"CoberturaMedicaCliente", tdTexto, 40, alIzquierda},
    {"CoberturaMedicaNroAfiliadoCliente", tdTexto, 40, alIzquierda},
    {"RubroCliente", tdTexto, 20, alIzquierda},
};
// slots 239-259
constexpr TFuenteVariable kTransporte[] = {
    {"ExpresoCliente", tdTexto, 80, alIzquierda},
    {"CodigoTransporte", tdTexto, 10, alIzquierda},
    {"NombreTransporte", tdTexto, 80, alIzquierda},
    {"DirecionTransporte", tdTexto, 60, alIzquierda},
    {"LocalidaTransporte", tdTexto, 20, alIzquierda},
    {"ProvinciaTransporte", tdTexto, 20, alIzquierda},
    {"TelefonoTransporte", tdTexto, 20, alIzquierda},
    {"CodPostalTransporte", tdTexto, 10, alIzquierda},
    {"NroCUITTransporte", tdTexto, 13, alIzquierda},
    {"CondIVATransporte", tdTexto, 1, alIzquierda},
    {"LugarDeEntrega", tdTexto, 200, alIzquierda},
    {"LugarDeEntregaCodigo", tdTexto, 60, alIzquierda},
    {"LugarDeEntregaDescripcion", tdTexto, 60, alIzquierda},
    {"LugarDeEntregaDireccion", tdTexto, 200, alIzquierda},
    {"LugarDeEntregaLocProv", tdTexto, 120, alIzquierda},
    {"LugarDeEntregaPais", tdTexto, 40, alIzquierda},
    {"LugarDeEntregaProvPais", tdTexto, 120, alIzquierda},
    {"LugarDeEntregaProvPais", tdTexto, 120, alIzquierda},
    {"LugarDeEntregaCodPostal", tdTexto, 20, alIzquierda},
    {"LugarDeEntregaTelefono", tdTexto, 20, alIzquierda},
    {"LugarDeEntregaProvCodPostal", tdTexto, 120, alIzquierda},
};
// slots 264-281
constexpr TFuenteVariable kCartas[] = {
    {"CodigoClienteCarta", tdTexto, 10, alDerecha},
    {"NombreClienteCarta", tdTexto, 40, alIzquierda},
    {"DireccionClienteCarta", tdTexto, 40, alIzquierda},
    {"LocalidadClienteCarta", tdTexto, 20, alIzquierda},
    {"ProvinciaClienteCarta", tdTexto, 20, alIzquierda},
    {"TelefonoClienteCarta", tdTexto, 20, alIzquierda},
    {"FaxClienteCarta", tdTexto, 20, alIzquierda},
    {"CodPostalClienteCarta", tdTexto, 10, alIzquierda},
    {"NroCUITClienteCarta", tdTexto, 20, alIzquierda},
    {"CondIVAClienteCarta", tdTexto, 20, alIzquierda},
    {"CodCondIVAClienteCarta", tdTexto, 1, alIzquierda},
    {"ExpresoClienteCarta", tdTexto, 40, alIzquierda},
    {"CodProveedorClienteCarta", tdTexto, 10, alIzquierda},
    {"ContactoClienteCarta", tdTexto, 30, alIzquierda},
    {"EMailClienteCarta", tdTexto, 40, alIzquierda},
    {"WebCliente", tdTexto, 40, alIzquierda},
    {"FechaCarta", tdFecha, 10, alIzquierda},
    {"FechaEnLetrasCarta", tdTexto, 50, alIzquierda},
};
// slots 291-296
constexpr TFuenteVariable kTarjetaCredito[] = {
    {"NombreTitularTCredito", tdTexto, 40, alIzquierda},
    {"TCredito", tdTexto, 40, alIzquierda},
    {"NombreTCredito", tdTexto, 45, alIzquierda},
    {"NroTCredito", tdTexto, 20, alIzquierda},
    {"NroCuponTCredito", tdTexto, 20, alIzquierda},
    {"DivisaCuponTCredito", tdTexto, 10, alIzquierda},
};
// slots 302-333
constexpr TFuenteVariable kSueldos[] = {
    {"NombreEmpresaSueldos", tdTexto, 30, alIzquierda},
    {"CajaJubilacionesSueldos", tdTexto, 20, alIzquierda},
    {"NroInscripcionSueldos", tdTexto, 20, alIzquierda},
    {"NroCuitEmpresaSueldos", tdTexto, 15, alIzquierda},
    {"DireccionEmpresaSueldos", tdTexto, 30, alIzquierda},
    {"LocalidadEmpresaSueldos", tdTexto, 20, alIzquierda},
    {"ProvinciaEmpresaSueldos", tdTexto, 20, alIzquierda},
    {"BancoEmpresaSueldos", tdTexto, 20, alIzquierda},
    {"NroReciboSueldos", tdTexto, 20, alIzquierda},
    {"NombreEmpleadoSueldos", tdTexto, 40, alIzquierda},
    {"DocumentoEmpleadoSueldos", tdTexto, 15, alIzquierda},
    {"NroCuitEmpleadoSueldos", tdTexto, 15, alIzquierda},
    {"SeccionEmpleadoSueldos", tdTexto, 10, alIzquierda},
    {"CategoriaEmpleadoSueldos", tdTexto, 15, alIzquierda},
    {"NroLegajoEmpleadoSueldos", tdTexto, 10, alIzquierda},
    {"EstadoCivilEmpleadoSueldos", tdTexto, 10, alIzquierda},
    {"AntiguedadRecEmpleadoSueldos", tdTexto, 10, alDerecha},
    {"TareaDesemEmpleadoSueldos", tdTexto, 20, alIzquierda},
    {"RemuneracionBasicaSueldos", tdImporte, 12, alDerecha},
    {"FechaIngresoEmpleadoSueldos", tdFecha, 10, alIzquierda},
    {"BancoDepositoEmpleadoSueldos", tdTexto, 20, alIzquierda},
    {"PeriodoDepositadoEmpleadoSueldos", tdTexto, 15, alIzquierda},
    {"FechaDepositoEmpleadoSueldos", tdFecha, 10, alIzquierda},
    {"PeriodoAbonadoEmpleadoSueldos", tdTexto, 15, alIzquierda},
    {"LugarFechaPagoEmpleadoSueldos", tdTexto, 40, alIzquierda},
    {"HABCAPSueldos", tdImporte, 12, alDerecha},
    {"ASAPSueldos", tdImporte, 12, alDerecha},
    {"SinDescuentoSueldos", tdImporte, 12, alDerecha},
    {"TotalDescuentosSueldos", tdImporte, 12, alDerecha},
    {"TtlAsigFam+TtlHabSinDescSueldos", tdImporte, 12, alDerecha},
    {"TotalRemuneracionesSueldos", tdImporte, 12, alDerecha},
    {"TotalAPagarSueldos", tdImporte, 12, alDerecha},
};
// slots 352-357
constexpr TFuenteVariable kRenglonSueldos[] = {
    {"DescuentosRenglonRnS", tdImporte, 12, alDerecha},
    {"RenumeracionRenglonRnS", tdImporte, 12, alDerecha},
    {"ValorUnitarioRnS", tdImporte, 12, alDerecha},
    {"UnidadesConceptoRnS", tdTexto, 5, alIzquierda},
    {"CodigoConceptoRnS", tdTexto, 10, alIzquierda},
    {"DescripcionConceptoRnS", tdTexto, 30, alIzquierda},
};
// slots 373-392
constexpr TFuenteVariable kValoresGenericos[] = {
    {"ValorGen1", tdTexto, 140, alIzquierda},  {"ValorGen2", tdTexto, 140, alIzquierda},
    {"ValorGen3", tdTexto, 140, alIzquierda},  {"ValorGen4", tdTexto, 140, alIzquierda},
    {"ValorGen5", tdTexto, 140, alIzquierda},  {"ValorGen6", tdTexto, 140, alIzquierda},
    {"ValorGen7", tdTexto, 140, alIzquierda},  {"ValorGen8", tdTexto, 140, alIzquierda},
    {"ValorGen9", tdTexto, 140, alIzquierda},  {"ValorGen10", tdTexto, 140, alIzquierda},
    {"ValorGen11", tdTexto, 140, alIzquierda}, {"ValorGen12", tdTexto, 140, alIzquierda},
    {"ValorGen13", tdTexto, 140, alIzquierda}, {"ValorGen14", tdTexto, 140, alIzquierda},
    {"ValorGen15", tdTexto, 140, alIzquierda}, {"ValorGen16", tdTexto, 140, alIzquierda},
    {"ValorGen17", tdTexto, 140, alIzquierda}, {"ValorGen18", tdTexto, 140, alIzquierda},
    {"ValorGen19", tdTexto, 140, alIzquierda}, {"ValorGen20", tdTexto, 140, alIzquierda},
};
// slots 393-402
constexpr TFuenteVariable kRenglonesValoresGenericosA[] = {
    {"RValorGenA1", tdTexto, 100, alIzquierda}, {"RValorGenA2", tdTexto, 100, alIzquierda},
    {"RValorGenA3", tdTexto, 100, alIzquierda}, {"RValorGenA4", tdTexto, 100, alIzquierda},
    {"RValorGenA5", tdTexto, 100, alIzquierda}, {"RValorGenA6", tdTexto, 100, alIzquierda},
    {"RValorGenA7", tdTexto, 100, alIzquierda}, {"RValorGenA8", tdTexto, 100, alIzquierda},
    {"RValorGenA9", tdTexto, 100, alIzquierda}, {"RValorGenA10", tdTexto, 100, alIzquierda},
};
// slots 403-412
constexpr TFuenteVariable kRenglonesValoresGenericosB[] = {
    {"RValorGenB1", tdTexto, 100, alIzquierda}, {"RValorGenB2", tdTexto, 100, alIzquierda},
    {"RValorGenB3", tdTexto, 100, alIzquierda}, {"RValorGenB4", tdTexto, 100, alIzquierda},
    {"RValorGenB5", tdTexto, 100, alIzquierda}, {"RValorGenB6", tdTexto, 100, alIzquierda},
    {"RValorGenB7", tdTexto, 100, alIzquierda}, {"RValorGenB8", tdTexto, 100, alIzquierda},
    {"RValorGenB9", tdTexto, 100, alIzquierda}, {"RValorGenB10", tdTexto, 100, alIzquierda},
};
// slots 413-422
constexpr TFuenteVariable kRenglonesValoresGenericosC[] = {
    {"RValorGenC1", tdTexto, 100, alIzquierda}, {"RValorGenC2", tdTexto, 100, alIzquierda},
    {"RValorGenC3", tdTexto, 100, alIzquierda}, {"RValorGenC4", tdTexto, 100, alIzquierda},
    {"RValorGenC5", tdTexto, 100, alIzquierda}, {"RValorGenC6", tdTexto, 100, alIzquierda},
    {"RValorGenC7", tdTexto, 100, alIzquierda}, {"RValorGenC8", tdTexto, 100, alIzquierda},
    {"RValorGenC9", tdTexto, 100, alIzquierda}, {"RValorGenC10", tdTexto, 100, alIzquierda},
};
// slots 428-437
constexpr TFuenteVariable kChequePropio[] = {
    {"ChqNroInterno", tdTexto, 10, alIzquierda},
    {"ChqDiaEmision", tdTexto, 2, alIzquierda},
    {"ChqMesLetrasEmision", tdTexto, 20, alIzquierda},
    {"ChqAnoEmision", tdTexto, 4, alIzquierda},
    {"ChqDiaPago", tdTexto, 2, alIzquierda},
    {"ChqMesLetrasPago", tdTexto, 20, alIzquierda},
    {"ChqAnoPago", tdTexto, 4, alIzquierda},
    {"ChqPagueseA", tdTexto, 80, alIzquierda},
    {"ChqImporte", tdImporte, 12, alDerecha},
    {"ChqImporteLetras", tdTexto, 80, alIzquierda},
};

// The first slots are written out and not derived from the previous block, because the blocks do
// not touch everywhere: Emisor ends at 17 and Comprobante starts at 44, which leaves 18 to 43
// empty. The order of these lines does not affect where a block lands. A block that grows into its
// neighbour is caught by Colocar.
constexpr TBloque kBloques[] = {
    {Emisor, 0, kEmisor},
    {Comprobante, 44, kComprobante},
    {Renglon, 90, kRenglon},
    {Totales, 123, kTotales},
    {Divisa, 177, kDivisa},
    {Cliente, 194, kCliente},
    {Transporte, 239, kTransporte},
    {Cartas, 264, kCartas},
    {TarjetaCredito, 291, kTarjetaCredito},
    {Sueldos, 302, kSueldos},
    {RenglonSueldos, 352, kRenglonSueldos},
    {ValoresGenericos, 373, kValoresGenericos},
    {RenglonesValoresGenericosA, 393, kRenglonesValoresGenericosA},
    {RenglonesValoresGenericosB, 403, kRenglonesValoresGenericosB},
    {RenglonesValoresGenericosC, 413, kRenglonesValoresGenericosC},
    {ChequePropio, 428, kChequePropio},
};

// The label blocks repeat a group of fields once per label on the sheet; each name carries
// the group number, after an underscore for the article labels.
constexpr TFuenteVariable kGrupoEmpresas[] = {
    {"EtiCodigoCliente", tdTexto, 10, alDerecha},
    {"EtiNombreCliente", tdTexto, 40, alIzquierda},
    {"EtiDireccionCliente", tdTexto, 40, alIzquierda},
    {"EtiLocalidadProvinciaCliente", tdTexto, 120, alIzquierda},
    {"EtiCodPostalCliente", tdTexto, 10, alIzquierda},
    {"EtiTelefonoCliente", tdTexto, 20, alIzquierda},
    {"EtiFaxCliente", tdTexto, 20, alIzquierda},
    {"EtiNroCUITCliente", tdTexto, 20, alIzquierda},
    {"EtiCondIVACliente", tdTexto, 20, alIzquierda},
    {"EtiExpresoCliente", tdTexto, 40, alIzquierda},
    {"EtiContactoCliente", tdTexto, 30, alIzquierda},
    {"EtiEMailCliente", tdTexto, 40, alIzquierda},
};

// Fourteen rows, so each article label takes 14 consecutive slots. One more row would push label n
// up by n - 1 slots, changing the slot of every field from the second label on.
constexpr TFuenteVariable kGrupoArticulos[] = {
    {"EtiArtCodigoArticulo", tdTexto, 20, alIzquierda},
    {"EtiArtCodBarrasArticulo", tdCodBarras, 20, alIzquierda},
    {"EtiArtPaquetes", tdImporte, 12, alDerecha},
    {"EtiArtUnidad", tdImporte, 12, alDerecha},
    {"EtiArtDescripcion", tdTexto, 80, alIzquierda},
    {"EtiArtPrecioVenta1", tdImporte, 12, alDerecha},
    {"EtiArtPrecioVenta2", tdImporte, 12, alDerecha},
    {"EtiArtPrecioVenta3", tdImporte, 12, alDerecha},
    {"EtiArtPrecioVenta4", tdImporte, 12, alDerecha},
    {"EtiArtPrecioVenta5", tdImporte, 12, alDerecha},
    {"EtiArtPrecioVenta6", tdImporte, 12, alDerecha},
    {"EtiArtPeso", tdImporte, 12, alDerecha},
    {"EtiArtMarcaArticulo", tdTexto, 20, alIzquierda},
    {"EtiArtRubroNomArticulo", tdTexto, 20, alIzquierda},
};

using TCatalogo = std::array<TVariableFormulario, CantidadSlotsCatalogo>;

// A mistake in the tables below (overlapping blocks, a name that does not fit, a character
// outside ASCII) stops the compilation: throwing is not allowed in a constant expression.
consteval void Colocar(TCatalogo& c, int slot, TCategoriaVariable categoria,
                       std::string_view nombre, const TFuenteVariable& f) {
    // The range is tested first because the last condition indexes the array. A slot counts as
    // free only while its category is SinCategoria, which is why ConstruirCatalogo must fill the
    // array with that value before the first placement.
    if (slot < 0 || slot >= CantidadSlotsCatalogo || c[slot].Categoria != SinCategoria)
        throw "slot ocupado o fuera del catalogo";
    // TCadenaCorta cuts longer texts silently, so the length is refused here before a shortened
    // name can enter the catalog. An empty name is refused because the unused slots hold it.
    if (nombre.empty() || nombre.size() > TCadenaCorta<40>::Capacidad)
        throw "nombre de variable vacio o demasiado largo";
    // Printable ASCII, from the blank to the tilde. This admits the trailing blank of one name and
    // the plus sign of TtlAsigFam+TtlHabSinDescSueldos. Buscar relies on this rule when it gives
    // up at the first character above 0x7F.
    for (char ch : nombre)
        if (ch < ' ' || ch > '~')
            throw "caracter no admitido en un nombre";
    // The name is copied into the slot, so the caller may pass a view of a temporary buffer, as
    // ColocarGrupos does.
    c[slot] =
        TVariableFormulario{categoria, TCadenaCorta<40>(nombre), f.Tipo, f.Largo, f.Alineacion};
}

// Places the rows of grupo once per label, numbering the labels from 1 and ending each name with
// the number. The slot runs on from label to label except at grupoQueSalta, where it restarts at
// slotTrasSalto; 0 there means no jump, since no label has that number. With the article labels,
// 14 rows each from slot 752, EtiArtPeso_10 lands in 752 + 9 * 14 + 11 = 889.
consteval void ColocarGrupos(TCatalogo& c, TCategoriaVariable categoria,
                             std::span<const TFuenteVariable> grupo, std::string_view separador,
                             int grupos, int primerSlot, int grupoQueSalta, int slotTrasSalto) {
    int slot = primerSlot;
    for (int n = 1; n <= grupos; ++n) {
        // Done before the rows of the label are placed, so the jump falls between two labels and
        // never splits one.
        if (n == grupoQueSalta)
            slot = slotTrasSalto;
        // Room for four digits and no terminator, because digitos carries the length.
        char numero[4] = {};
        int digitos = 0;
        for (int resto = n; resto > 0; resto /= 10)
            ++digitos;
        // Division yields the last digit first, so the digits are stored from the right: for 19,
        // digitos is 2, numero[1] gets '9' and then numero[0] gets '1'.
        for (int i = digitos - 1, resto = n; i >= 0; --i, resto /= 10)
            numero[i] = static_cast<char>('0' + resto % 10);
        for (const TFuenteVariable& f : grupo) {
            // Larger than the 40 characters a name may have, so that a name slightly too long
            // still reaches the check in Colocar. The longest row name used with it,
            // EtiLocalidadProvinciaCliente, has 28 before its number.
            char nombre[48] = {};
            std::size_t k = 0;
            for (char ch : f.Nombre)
                nombre[k++] = ch;
            for (char ch : separador)
                nombre[k++] = ch;
            for (int i = 0; i < digitos; ++i)
                nombre[k++] = numero[i];
            Colocar(c, slot++, categoria, std::string_view(nombre, k), f);
        }
    }
}

// The order of the steps matters: the array is emptied, then the blocks are placed, then the label
// groups, and each placement checks against those before it. The company labels have 12 rows each:
// the first two fill 442 to 465, the third starts at 467 and the twenty-fourth ends at 730.
consteval TCatalogo ConstruirCatalogo() {
    TCatalogo c{};
    // Every slot is set explicitly, so the unused ones have known contents whatever the defaults
    // of TVariableFormulario are: SinCategoria, an empty name and length 0.
    for (TVariableFormulario& v : c)
        v = TVariableFormulario{SinCategoria, TCadenaCorta<40>(), tdTexto, 0, alIzquierda};
    for (const TBloque& b : kBloques) {
        int slot = b.PrimerSlot;
        for (const TFuenteVariable& f : b.Entradas)
            Colocar(c, slot++, b.Categoria, f.Nombre, f);
    }
    // Slot 466 stays empty between the second and the third company label.
    ColocarGrupos(c, EtiquetasEmpresas, kGrupoEmpresas, "", 24, 442, 3, 467);
    // Nineteen labels of 14 rows fill slots 752 to 1017.
    ColocarGrupos(c, EtiquetasArticulos, kGrupoArticulos, "_", 19, 752, 0, 0);
    return c;
}

} // namespace

// Must stay constexpr and stand before the index below, whose construction reads it at compile
// time.
constexpr TCatalogo CatalogoVariables = ConstruirCatalogo();

namespace {

// Name lookup answers from a hash table built at compile time, so that it costs a few
// dozen nanoseconds instead of a walk over 1024 slots. Slots are inserted in slot order
// and a name already present is not inserted again: the table keeps the lowest slot of
// every name, which is what a walk from slot 0 would find first.
struct TEntradaIndice {
    // -1 marks a free entry, which is what ends an unsuccessful search. Sixteen bits are enough
    // for any slot, since the assertion on kTamanoIndice keeps the catalog to 1024 of them.
    std::int16_t Slot = -1;
    bool Renglon = false; // some slot of this name has a row category
};

constexpr std::size_t kTamanoIndice = 2048; // a power of two, about twice the slots
// Positions are reduced with & (kTamanoIndice - 1), which equals the remainder only for a power of
// two: 2050 & 2047 gives 2.
static_assert((kTamanoIndice & (kTamanoIndice - 1)) == 0);
// Leaves at least half of the entries free even if every slot had a different name; with 1024
// slots, 2048 > 2047 just holds. Those free entries are what stops a search for a name that is not
// in the table.
static_assert(kTamanoIndice > 2 * CantidadSlotsCatalogo - 1);

// FNV-1a over the characters; names are plain ASCII, so a UTF-16 text hashes the same
// when each of its code units is taken as a byte.
constexpr std::uint32_t kFnvBase = 2166136261u;
constexpr std::uint32_t kFnvPrimo = 16777619u;

// Used to build the index, while Buscar repeats the same steps over UTF-16 units. The two must
// change together, or names would be filed at one position and looked for at another. The products
// wrap modulo 2^32, as unsigned arithmetic defines.
constexpr std::uint32_t Dispersion(std::string_view nombre) {
    std::uint32_t h = kFnvBase;
    for (char ch : nombre)
        h = (h ^ static_cast<unsigned char>(ch)) * kFnvPrimo;
    return h;
}

using TIndice = std::array<TEntradaIndice, kTamanoIndice>;

// Open addressing with linear probing: a name starts at the position its hash gives and moves one
// entry on while a different name is there, wrapping from 2047 to 0.
consteval TIndice ConstruirIndice() {
    TIndice indice{};
    for (int slot = 0; slot < CantidadSlotsCatalogo; ++slot) {
        const TVariableFormulario& v = CatalogoVariables[slot];
        std::size_t i = Dispersion(v.NombreVar.Vista()) & (kTamanoIndice - 1);
        // Stops at a free entry or at one that already has this name. The second case arises for
        // names held by several slots, such as WebCliente at 216 and 279, which must share a
        // single entry.
        while (indice[i].Slot >= 0 && CatalogoVariables[indice[i].Slot].NombreVar != v.NombreVar)
            i = (i + 1) & (kTamanoIndice - 1);
        // A taken entry keeps its slot, so WebCliente stays at 216 when 279 comes by.
        if (indice[i].Slot < 0)
            indice[i].Slot = static_cast<std::int16_t>(slot);
        // Kept outside the test above so that repeated names pass through it too: a row category
        // in a later slot marks the name even though Slot goes on pointing to the earlier one.
        if (EsCategoriaRenglon(v.Categoria))
            indice[i].Renglon = true;
    }
    return indice;
}

constexpr TIndice kIndice = ConstruirIndice();

// Exact comparison in which case and blanks count: ValorSegundaDivisa is found only with its
// trailing blank. Equal lengths are required first, so the loop cannot read past the end of either
// text.
bool MismoNombre(const TCadenaCorta<40>& nombreVar, QStringView nombre) {
    if (nombreVar.Largo() != nombre.size())
        return false;
    const char* letras = nombreVar.Datos();
    // Each stored byte is widened as unsigned and compared with one UTF-16 unit. That is enough
    // for ASCII names and avoids building a QString for each comparison.
    for (qsizetype i = 0; i < nombre.size(); ++i)
        if (nombre[i].unicode() != static_cast<unsigned char>(letras[i]))
            return false;
    return true;
}

// Search shared by SlotDeVariable and EsCampoRenglon. It returns the index entry of the name, or
// null when there is none; the entry belongs to the constant table, so the pointer stays valid and
// nobody frees it. An empty text matches the lowest unused slot, 18, because unused slots hold the
// empty name and are indexed like the others.
const TEntradaIndice* Buscar(QStringView nombre) {
    // No name is longer than the capacity of its field, so a long text is answered without hashing
    // it.
    if (nombre.size() > static_cast<qsizetype>(TCadenaCorta<40>::Capacidad))
        return nullptr;
    std::uint32_t h = kFnvBase;
    for (QChar ch : nombre) {
        // Every catalog name is ASCII: any other character cannot match.
        if (ch.unicode() > 0x7F)
            return nullptr;
        h = (h ^ ch.unicode()) * kFnvPrimo;
    }
    // Follows the same sequence of positions as ConstruirIndice. A free entry proves the name
    // absent, because it would have been filed there at the latest. The names must still be
    // compared, since different ones can share a position or have been moved along by a collision.
    for (std::size_t i = h & (kTamanoIndice - 1);; i = (i + 1) & (kTamanoIndice - 1)) {
        const TEntradaIndice& e = kIndice[i];
        if (e.Slot < 0)
            return nullptr;
        if (MismoNombre(CatalogoVariables[e.Slot].NombreVar, nombre))
            return &e;
    }
}

} // namespace

// A name held by several slots gives the lowest: LugarDeEntregaProvPais occupies 255 and 256, and
// the answer is 255. A name that is not found gives -1, which callers must test before indexing
// the catalog.
int SlotDeVariable(QStringView Nombre) {
    const TEntradaIndice* e = Buscar(Nombre);
    return e ? e->Slot : -1;
}

bool BuscarVariable(QStringView Nombre, TVariableFormulario& Variable) {
    // Reset before the search, so that after a false result the caller holds a default record and
    // not the values of an earlier lookup.
    Variable = TVariableFormulario{};
    const int slot = SlotDeVariable(Nombre);
    if (slot < 0)
        return false;
    Variable = CatalogoVariables[slot];
    return true;
}

// Answers for the name and not for one slot: it is true when at least one slot with this name has
// a row category, even if SlotDeVariable returns another. A text that names no variable gives
// false.
bool EsCampoRenglon(QStringView Texto) {
    const TEntradaIndice* e = Buscar(Texto);
    return e && e->Renglon;
}

// Walks the whole array, because the index is arranged by name and cannot help here. The slots
// come out in ascending order, a category without slots gives an empty list, and SinCategoria
// gives the unused slots.
std::vector<int> SlotsDeCategoria(TCategoriaVariable Categoria) {
    std::vector<int> encontrados;
    for (int slot = 0; slot < CantidadSlotsCatalogo; ++slot)
        if (CatalogoVariables[slot].Categoria == Categoria)
            encontrados.push_back(slot);
    return encontrados;
}

// The names run parallel to SlotsDeCategoria: item k here belongs to slot k there. A repeated name
// is therefore listed once per slot, as LugarDeEntregaProvPais is in Transporte; dropping the
// second would shift every later item against its slot.
QStringList NombresDeCategoria(TCategoriaVariable Categoria) {
    QStringList nombres;
    for (int slot : SlotsDeCategoria(Categoria))
        nombres.append(CatalogoVariables[slot].NombreVar.Texto());
    return nombres;
}
