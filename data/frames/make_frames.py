#!/usr/bin/env python3
"""Writes the frame descriptions of the pulse-meter editions.

rivloKEPL.xml, rivloNBX2.xml and rivlo.xml are written next to this script
from the tables below, so that the three files share one frame layout:

- A request starts with its command byte; the answer starts with the same
  byte with its high bit set (10 is answered by 90).
- Parameter reads send 11, the number of parameters and each parameter's
  offset and size; the module answers 91 and, per parameter, its offset, its
  length as two decimal digits and its value.
- Parameter writes send 12, the number of parameters and each offset, size
  and value; the module answers 92, a status per parameter (00 written) and
  a final status byte (00 done, 01 refused).
- Index, log and table reads have a command byte of their own (20 and up)
  and answer their fields in a fixed order.
- Network and synchronisation commands are named by two bytes (30 00 and
  up, answered B0 00 and up); "SetSyncDate" and "ZentorSynchronize" by one.

Multi-byte values travel most significant byte first. Standard library only.
"""

import os
import sys
from xml.sax.saxutils import quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))


# --- Texts: (id, English, French) ---------------------------------------

TEXTS = [
    (1, "Profile", "Profil"),
    (2, "Operation mode", "Mode de fonctionnement"),
    (3, "No. devices", "Nb. compteurs"),
    (4, "Data logging mode", "Mode d'enregistrement"),
    (5, "Wire cut detection", "Détection de coupure de câble"),
    (6, "Tamper detection", "Détection de fraude"),
    (7, "Encoder misread detection", "Détection d'erreur de lecture du codeur"),
    (8, "Residual leak detection", "Détection de fuite résiduelle"),
    (9, "Extreme leak detection", "Détection de fuite extrême"),
    (10, "Reed detection", "Détection ILS"),
    (11, "Encoder communication fault detection", "Détection de défaut de communication du codeur"),
    (12, "Bubble-up management", "Gestion des bulles"),
    (13, "Backflow detection", "Détection de retour d'eau"),
    (14, "TOU Buckets management", "Gestion des tranches horaires"),
    (15, "Encoder filtering algorithm management", "Gestion de l'algorithme de filtrage du codeur"),
    (16, "Network configuration", "Configuration réseau"),
    (17, "Application status", "Statut applicatif"),
    (18, "Battery life", "Durée de vie de la pile"),
    (19, "Low battery warning", "Alerte pile faible"),
    (20, "Wire cut A", "Coupure de câble A"),
    (21, "Wire cut B", "Coupure de câble B"),
    (22, "Tamper detection A", "Fraude A"),
    (23, "Tamper detection B", "Fraude B"),
    (24, "Tamper detection C", "Fraude C"),
    (25, "Tamper detection D", "Fraude D"),
    (26, "Communication fault A", "Défaut de communication A"),
    (27, "Communication fault B", "Défaut de communication B"),
    (28, "Misread A", "Erreur de lecture A"),
    (29, "Misread B", "Erreur de lecture B"),
    (30, "Residual leak", "Fuite résiduelle"),
    (31, "Extreme leak", "Fuite extrême"),
    (32, "Reed fault A or wire-cut C", "Défaut ILS A ou coupure C"),
    (33, "Reed fault B or wire-cut D", "Défaut ILS B ou coupure D"),
    (34, "Backflow", "Retour d'eau"),
    (35, "Backflow A", "Retour d'eau A"),
    (36, "Backflow B", "Retour d'eau B"),
    (37, "Leak", "Fuite"),
    (38, "Date", "Date"),
    (39, "Pulse weight", "Poids d'impulsion"),
    (40, "Unit", "Unité"),
    (41, "Pulse unit", "Unité d'impulsion"),
    (42, "Encoder unit", "Unité du codeur"),
    (43, "Meter model", "Modèle de compteur"),
    (44, "Encoder status", "État du codeur"),
    (45, "Encoder model", "Modèle de codeur"),
    (46, "Upper threshold", "Seuil haut"),
    (47, "Upper threshold time", "Durée du seuil haut"),
    (48, "Lower threshold", "Seuil bas"),
    (49, "Lower threshold time", "Durée du seuil bas"),
    (50, "Time between measurements", "Temps entre mesures"),
    (51, "Alarm configuration", "Configuration des alarmes"),
    (52, "Cut wire and reed fault alarm", "Alarme coupure de câble et défaut ILS"),
    (53, "Cut cable alarm", "Alarme coupure de câble"),
    (54, "Communication failure alarm", "Alarme défaut de communication"),
    (55, "Battery life alarm", "Alarme durée de vie de la pile"),
    (56, "Low battery alarm", "Alarme pile faible"),
    (57, "Residual leak alarm", "Alarme fuite résiduelle"),
    (58, "Extreme leak alarm", "Alarme fuite extrême"),
    (59, "Backflow alarm", "Alarme retour d'eau"),
    (60, "Encoder misread alarm", "Alarme erreur de lecture du codeur"),
    (61, "Back-flow", "Retour d'eau"),
    (62, "No. repeaters", "Nb. répéteurs"),
    (63, "Target", "Cible"),
    (64, "Repeater#1", "Répéteur n°1"),
    (65, "Repeater#2", "Répéteur n°2"),
    (66, "Repeater#3", "Répéteur n°3"),
    (67, "Battery life counter", "Compteur de durée de vie de la pile"),
    (68, "End of battery life date", "Date de fin de vie de la pile"),
    (69, "Period multiple", "Multiple de la période"),
    (70, "Day of week or month", "Jour de la semaine ou du mois"),
    (71, "Hour of the weekly or monthly record", "Heure de l'enregistrement hebdomadaire ou mensuel"),
    (72, "Total number of records", "Nombre total d'enregistrements"),
    (73, "Coefficient", "Coefficient"),
    (74, "Sampling activation type", "Type d'activation de l'échantillonnage"),
    (75, "Last logged index date", "Date du dernier index enregistré"),
    (76, "Last logged extended index date", "Date du dernier index étendu enregistré"),
    (77, "Number of TOU buckets", "Nombre de tranches horaires"),
    (78, "TOU bucket start hour", "Heure de début de tranche"),
    (79, "TOU Buckets Indexes", "Index des tranches horaires"),
    (80, "TOU Buckets Totalizers", "Totalisateurs des tranches horaires"),
    (81, "Data log", "Journal"),
    (82, "Logged value", "Valeur enregistrée"),
    (83, "Index", "Index"),
    (84, "Index value", "Valeur d'index"),
    (85, "Leak events", "Événements de fuite"),
    (86, "Leak event", "Événement de fuite"),
    (87, "Input", "Entrée"),
    (88, "Leak type", "Type de fuite"),
    (89, "Event type", "Type d'événement"),
    (90, "Consumption rate", "Débit"),
    (91, "Leak date", "Date de la fuite"),
    (92, "Synchronization status", "Statut de synchronisation"),
    (93, "SDP synchronization status", "Statut de synchronisation SDP"),
    (94, "Measured RSSI slave to master", "RSSI mesuré esclave vers maître"),
    (95, "Measured RSSI master to slave", "RSSI mesuré maître vers esclave"),
    (96, "Data log input kind", "Type d'entrées du journal"),
    (97, "Data log header", "En-tête du journal"),
    (98, "Data log blocks", "Blocs du journal"),
    (99, "Index at end of month", "Index en fin de mois"),
    (100, "Number of records", "Nombre d'enregistrements"),
    (101, "Data log start hour", "Heure de début d'enregistrement"),
    (102, "Data log start minute", "Minute de début d'enregistrement"),
    (103, "Time assignment", "Affectation horaire"),
    (104, "Time slot activation", "Activation des plages horaires"),
    (105, "Time slot duration", "Durée des plages horaires"),
    (106, "Time slot granularity", "Granularité des plages horaires"),
    (107, "Back-flow sensors type", "Type de capteurs de retour d'eau"),
    (108, "Back-flow detection method", "Méthode de détection du retour d'eau"),
    (109, "Number of back-flow events", "Nombre d'événements de retour d'eau"),
    (110, "Back-flow input", "Entrée du retour d'eau"),
    (111, "Back-flow flowrate", "Débit du retour d'eau"),
    (112, "Back-flow date", "Date du retour d'eau"),
    (113, "Date of end of back-flow", "Date de fin du retour d'eau"),
    (114, "Detection duration", "Durée de détection"),
    (115, "Back-flow duration", "Durée du retour d'eau"),
    (116, "Monthly back-flow flags A", "Indicateurs mensuels de retour d'eau A"),
    (117, "Monthly back-flow flags B", "Indicateurs mensuels de retour d'eau B"),
    (118, "Extended data log", "Journal étendu"),
    (119, "Encoder present", "Codeur présent"),
    (120, "No encoder", "Pas de codeur"),
    (121, "Disabled", "Désactivé"),
    (122, "By time increments", "Par incréments de temps"),
    (123, "Once a week", "Une fois par semaine"),
    (124, "Once a month", "Une fois par mois"),
    (125, "Pulse inputs", "Entrées impulsions"),
    (126, "Encoder inputs", "Entrées codeur"),
    (127, "Stand-alone", "Autonome"),
    (128, "Fixed network", "Réseau fixe"),
    (129, "Walk-by", "Relève à pied"),
    (130, "Drive-by", "Relève en véhicule"),
    (131, "Continuous", "Continu"),
    (132, "On schedule", "Programmé"),
    (133, "Start and end dates", "Dates de début et de fin"),
    (134, "Detection and back-flow durations", "Durées de détection et de retour d'eau"),
    (135, "No back-flow detection", "Pas de détection de retour d'eau"),
    (136, "Monthly flags", "Indicateurs mensuels"),
    (137, "Event table", "Table d'événements"),
    (140, "dissapear", "disparition"),
    (141, "occur", "apparition"),
    (142, "Not active", "Inactif"),
    (143, "Active", "Actif"),
    (144, "Done", "Réalisé"),
    (145, "Refused", "Refusé"),
    (146, "Unknown slave", "Esclave inconnu"),
    (147, "Network full", "Réseau plein"),
    (148, "No answer", "Pas de réponse"),
    (149, "Mechanical water meter", "Compteur d'eau mécanique"),
    (150, "Gas meter", "Compteur de gaz"),
    (151, "Electricity meter", "Compteur électrique"),
    (152, "Heat meter", "Compteur de chaleur"),
    (153, "Volume unit", "Unité de volume"),
    (154, "TOU Bucket value", "Valeur de tranche horaire"),
    (155, "Repeater mode", "Mode répéteur"),
]
T = {english: ident for ident, english, _ in TEXTS}


def des(english):
    """The text id of an English text of the table."""
    return str(T[english])


# --- Enumerations: id -> [(value, des, fixed)] ---------------------------

def fixed(values):
    return [(str(v), str(t), True) for v, t in values]


def texts(values):
    return [(str(v), des(t), False) for v, t in values]


COMMON_ENUMERATIONS = {
    "DatalogModes": texts([(0, "Disabled"), (1, "By time increments"), (2, "Once a week"), (3, "Once a month")]),
    "BooleanStates": texts([(0, "Not active"), (1, "Active")]),
    "SamplingUnits": fixed([(0, "1 min."), (1, "5 min."), (2, "15 min."), (3, "30 min.")]),
    "StatusSynchSDPErrors": texts([(0, "Done"), (1, "Refused"), (2, "Unknown slave"), (3, "Network full"),
                                   (4, "No answer")]),
    "Inputs": fixed([(0, "A"), (1, "B"), (2, "C"), (3, "D")]),
}

KEPL_ENUMERATIONS = dict(COMMON_ENUMERATIONS)
KEPL_ENUMERATIONS.update({
    "KEPLProfiles": texts([(1, "Pulse inputs"), (2, "Encoder inputs")]),
    "NetworkConfigurations": texts([(0, "Stand-alone"), (1, "Fixed network"), (2, "Walk-by"), (3, "Drive-by")]),
    "ActivationTypes": texts([(0, "Continuous"), (1, "On schedule")]),
    "PulseWeightCodes": fixed([(1, "0.0001"), (2, "0.001"), (3, "0.01"), (4, "0.1"), (5, "1"), (6, "10"),
                               (7, "100"), (8, "1000"), (9, "10000"), (10, "0.0005"), (11, "0.005"),
                               (12, "0.05"), (13, "0.5"), (14, "5"), (15, "50"), (16, "500")]),
    "KEPLUnits": fixed([(0, "m³"), (1, "L"), (2, "dL"), (3, "cL"), (4, "mL")]),
    "VolumeUnit": fixed([(0, "M³"), (1, "L"), (2, "dL"), (3, "cL"), (4, "mL")]),
    "MeterModels": texts([(1, "Mechanical water meter"), (2, "Gas meter"), (3, "Electricity meter"),
                          (4, "Heat meter")]),
    "EncoderStatuses": texts([(0, "Encoder present"), (255, "No encoder")]),
})

NBX2_ENUMERATIONS = dict(COMMON_ENUMERATIONS)
NBX2_ENUMERATIONS.update({
    "BackflowDetectionMethods": texts([(0, "Start and end dates"), (1, "Detection and back-flow durations"),
                                       (2, "No back-flow detection"), (3, "Monthly flags"), (4, "Event table")]),
    "TimeSlotActivations": texts([(0, "Disabled"), (1, "Continuous"), (2, "On schedule")]),
    "TimeSlotDurations": fixed([(0, "15 min."), (1, "30 min."), (2, "1 h"), (3, "2 h"), (4, "4 h")]),
    "TimeSlotGranularities": fixed([(0, "1 min."), (1, "5 min."), (2, "15 min."), (3, "30 min.")]),
    "LeakTypes": texts([(0, "Extreme leak"), (1, "Residual leak")]),
    "EventTypes": texts([(0, "dissapear"), (1, "occur")]),
    "VolumeUnit": fixed([(0, "mL"), (1, "cL"), (2, "dL"), (3, "L"), (4, "daL"), (5, "hL"), (6, "M³")]),
})

OLD_ENUMERATIONS = dict(COMMON_ENUMERATIONS)
OLD_ENUMERATIONS.update({
    "VolumeUnit": fixed([(0, "M³"), (1, "L"), (2, "dL"), (3, "cL"), (4, "mL")]),
})


# --- Fields ---------------------------------------------------------------
#
# A field: id, offset (the parameter number, or None), size in bytes, type
# name, text, profiles, and options: used="sensor", enum=..., item=...,
# default=..., lsb=..., bits=[(offset, size, {profile: (id, type, text, enum)})].

def field(ident, offset, size, kind, text, profiles, **options):
    return dict(id=ident, offset=offset, size=size, kind=kind, text=text, profiles=profiles, **options)


def bit(offset, size, **profiles):
    return (offset, size, profiles)


PE = ("pulse", "encoder")
P = ("pulse",)
E = ("encoder",)
OLD = ("old",)


def per_input(prefix, first_offset, size, kind, text, profiles, letters="ABCD", **options):
    return [field(prefix + letter, None if first_offset is None else "%02X" % (first_offset + i), size, kind,
                  text, profiles, **options) for i, letter in enumerate(letters)]


def sync_fields(profiles):
    return [
        field("StatusSynchronization", None, 1, "status", "Synchronization status", profiles),
        field("StatusSynchronizationSDP", None, 1, "enumeration", "SDP synchronization status", profiles,
              enum="StatusSynchSDPErrors"),
        field("RealRSSISlaveToMaster", None, 1, "numeric", "Measured RSSI slave to master", profiles),
        field("RealRSSIMasterToSlave", None, 1, "numeric", "Measured RSSI master to slave", profiles),
    ]


KEPL_FIELDS = [
    field("Profile", "E7", 1, "enumeration", "Profile", PE, enum="KEPLProfiles", default="01"),
    field("OperationMode", "01", 2, "bits", "Operation mode", PE, default="0000", bits=[
        bit(0, 2, pulse=("NbCounters", "numeric", "No. devices"), encoder=("NbCounters", "numeric", "No. devices")),
        bit(2, 2, pulse=("DatalogMode", "enumeration", "Data logging mode", "DatalogModes"),
            encoder=("DatalogMode", "enumeration", "Data logging mode", "DatalogModes")),
        bit(4, 1, pulse=("TamperDetection", "boolean", "Tamper detection"),
            encoder=("EncoderMisreadDetect", "boolean", "Encoder misread detection")),
        bit(5, 1, pulse=("LowLeakDetect", "boolean", "Residual leak detection"),
            encoder=("LowLeakDetect", "boolean", "Residual leak detection")),
        bit(6, 1, pulse=("HighLeakDetect", "boolean", "Extreme leak detection"),
            encoder=("HighLeakDetect", "boolean", "Extreme leak detection")),
        bit(7, 1, encoder=("EncoderCommunicationFaultDetect", "boolean", "Encoder communication fault detection")),
        bit(8, 1, pulse=("BubbleActivated", "boolean", "Bubble-up management"),
            encoder=("BubbleActivated", "boolean", "Bubble-up management")),
        bit(9, 1, encoder=("BackflowDetection", "boolean", "Backflow detection")),
        bit(10, 1, pulse=("BucketsActivated", "boolean", "TOU Buckets management"),
            encoder=("BucketsActivated", "boolean", "TOU Buckets management")),
        bit(11, 1, encoder=("FilterAlgorithmManagement", "boolean", "Encoder filtering algorithm management")),
        bit(12, 3, pulse=("NetworkConfiguration", "enumeration", "Network configuration", "NetworkConfigurations"),
            encoder=("NetworkConfiguration", "enumeration", "Network configuration", "NetworkConfigurations")),
    ]),
    field("Status", "02", 1, "bits", "Application status", PE, default="00", bits=[
        bit(0, 1, pulse=("LowBatteryWarning", "boolean", "Low battery warning"),
            encoder=("LowBatteryWarning", "boolean", "Low battery warning")),
        bit(1, 1, pulse=("TamperDetectionA", "boolean", "Tamper detection A"),
            encoder=("CommunicationFaultDetectionA", "boolean", "Communication fault A")),
        bit(2, 1, pulse=("TamperDetectionB", "boolean", "Tamper detection B"),
            encoder=("CommunicationFaultDetectionB", "boolean", "Communication fault B")),
        bit(3, 1, pulse=("TamperDetectionC", "boolean", "Tamper detection C"),
            encoder=("MisreadDetectionA", "boolean", "Misread A")),
        bit(4, 1, pulse=("TamperDetectionD", "boolean", "Tamper detection D"),
            encoder=("MisreadDetectionB", "boolean", "Misread B")),
        bit(5, 1, encoder=("BackflowDetectionA", "boolean", "Backflow A")),
        bit(6, 1, encoder=("BackflowDetectionB", "boolean", "Backflow B")),
        bit(7, 1, pulse=("LeakDetection", "boolean", "Leak"), encoder=("LeakDetection", "boolean", "Leak")),
    ]),
    field("Date", "03", 7, "date", "Date", PE),
    *per_input("HighLeak", 0x10, 2, "numeric", "Upper threshold", PE),
    *per_input("HighLeakPeriod", 0x14, 1, "numeric", "Upper threshold time", PE),
    *per_input("LowLeak", 0x18, 1, "numeric", "Lower threshold", PE),
    *per_input("LowLeakPeriod", 0x1C, 1, "numeric", "Lower threshold time", PE),
    field("AlarmConfiguration", "20", 1, "bits", "Alarm configuration", PE, default="00", bits=[
        bit(0, 1, pulse=("AlarmCutCable", "boolean", "Cut cable alarm"),
            encoder=("AlarmCommunicationFailure", "boolean", "Communication failure alarm")),
        bit(1, 1, pulse=("AlarmLowBatteryWarning", "boolean", "Low battery alarm"),
            encoder=("AlarmLowBatteryWarning", "boolean", "Low battery alarm")),
        bit(2, 1, pulse=("AlarmLowLeak", "boolean", "Residual leak alarm"),
            encoder=("AlarmLowLeak", "boolean", "Residual leak alarm")),
        bit(3, 1, pulse=("AlarmHighLeak", "boolean", "Extreme leak alarm"),
            encoder=("AlarmHighLeak", "boolean", "Extreme leak alarm")),
        bit(4, 1, encoder=("AlarmEncoderMisread", "boolean", "Encoder misread alarm")),
        bit(5, 1, encoder=("AlarmBackFlow", "boolean", "Back-flow")),
    ]),
    field("AlarmsHops", "21", 1, "numeric", "No. repeaters", PE),
    field("DestinationForHops", "22", 6, "address", "Target", PE),
    field("FirstHop", "23", 6, "address", "Repeater#1", PE),
    field("SecondHop", "24", 6, "address", "Repeater#2", PE),
    field("ThirdHop", "25", 6, "address", "Repeater#3", PE),
    field("BatteryLifeCounter", "30", 2, "numeric", "Battery life counter", PE),
    field("DeadBatteryDate", "31", 7, "date", "End of battery life date", PE),
    *per_input("Value", 0x40, 1, "enumeration", "Pulse weight", P, enum="PulseWeightCodes"),
    *per_input("Unit", 0x44, 1, "enumeration", "Unit", P, enum="KEPLUnits"),
    *per_input("Value", 0x40, 1, "numeric", "Pulse weight", E, letters="AB"),
    *per_input("Unit", 0x44, 1, "numeric", "Unit", E, letters="AB"),
    field("PulseUnit", "48", 1, "numeric", "Pulse unit", P),
    field("EncoderUnit", "48", 1, "numeric", "Encoder unit", E),
    # The model reads are sent whatever the module's profile.
    *per_input("MeterModel", 0x50, 1, "enumeration", "Meter model", PE, enum="MeterModels"),
    *per_input("StatusEncoder", 0x54, 1, "enumeration", "Encoder status", PE, letters="AB", enum="EncoderStatuses"),
    field("EncoderModelA", "56", 2, "numeric", "Encoder model", PE),
    field("EncoderModelB", "58", 2, "numeric", "Encoder model", PE),
    field("MeasurePeriod", "60", 1, "numeric", "Period multiple", PE),
    field("DayOfWeekOrMonth", "61", 1, "numeric", "Day of week or month", PE),
    field("TimeOfDatalogIf1PerMonthOrWeek", "62", 1, "numeric", "Hour of the weekly or monthly record", PE),
    field("TotalNumberRecords", "63", 2, "numeric", "Total number of records", PE),
    field("Coef", "64", 1, "numeric", "Coefficient", PE),
    field("Unit", "65", 1, "enumeration", "Unit", PE, enum="SamplingUnits"),
    field("ActivationType", "66", 1, "enumeration", "Sampling activation type", PE, enum="ActivationTypes"),
    field("LastLoggedIndexDate", "67", 7, "date", "Last logged index date", PE),
    field("LastLoggedExtendedIndexDate", "68", 7, "date", "Last logged extended index date", PE),
    field("NbTOUBuckets", "70", 1, "numeric", "Number of TOU buckets", PE),
    *[field("StartHour%d" % k, "%02X" % (0x70 + k), 1, "numeric", "TOU bucket start hour", PE)
      for k in range(1, 7)],
    field("DatalogInputKind", None, 1, "numeric", "Data log input kind", PE),
    field("DatalogHeader", None, 29, "raw", "Data log header", PE),
    field("DatalogBlockCount", None, 1, "numeric", "Data log blocks", PE),
    field("IndexValue", None, 4, "numeric", "Index value", PE),
    field("DatalogEntry", None, 4, "numeric", "Logged value", PE),
    field("BucketValue", None, 4, "numeric", "TOU Bucket value", PE),
    *sync_fields(PE),
    field("Index", None, 4, "numeric", "Index", PE, used="sensor"),
    field("DatalogTable", None, 16, "array", "Data log", PE, used="sensor", item="DatalogEntry"),
    field("BucketsIndex", None, 24, "array", "TOU Buckets Indexes", PE, used="sensor", item="BucketValue"),
    field("BucketsTotalizer", None, 24, "array", "TOU Buckets Totalizers", PE, used="sensor", item="BucketValue"),
]

NBX2_FIELDS = [
    field("Profile", "E7", 1, "raw", "Profile", P, default="00"),
    field("OperationMode", "01", 2, "bits", "Operation mode", P, default="0000", bits=[
        bit(0, 2, pulse=("NbCounters", "numeric", "No. devices")),
        bit(2, 2, pulse=("DatalogMode", "enumeration", "Data logging mode", "DatalogModes")),
        bit(4, 1, pulse=("ReedFaultDetect", "boolean", "Reed detection")),
        bit(5, 1, pulse=("WireCutDetect", "boolean", "Wire cut detection")),
        bit(6, 1, pulse=("LowLeakDetect", "boolean", "Residual leak detection")),
        bit(7, 1, pulse=("HighLeakDetect", "boolean", "Extreme leak detection")),
        bit(8, 1, pulse=("BubbleActivated", "boolean", "Bubble-up management")),
        bit(9, 1, pulse=("BackflowDetectionMethod", "enumeration", "Back-flow detection method",
                         "BackflowDetectionMethods")),
    ]),
    field("Status", "02", 1, "bits", "Application status", P, default="00", bits=[
        bit(0, 1, pulse=("BatteryLife", "boolean", "Battery life")),
        bit(1, 1, pulse=("WireCutA", "boolean", "Wire cut A")),
        bit(2, 1, pulse=("WireCutB", "boolean", "Wire cut B")),
        bit(3, 1, pulse=("ReedFaultAORWireCutC", "boolean", "Reed fault A or wire-cut C")),
        bit(4, 1, pulse=("ReedFaultBORWireCutD", "boolean", "Reed fault B or wire-cut D")),
        bit(5, 1, pulse=("LowLeak", "boolean", "Residual leak")),
        bit(6, 1, pulse=("HighLeak", "boolean", "Extreme leak")),
        bit(7, 1, pulse=("ReverseLeak", "boolean", "Backflow")),
    ]),
    field("Date", "03", 7, "date", "Date", P),
    field("TimeBetweenMeasures", "0F", 1, "numeric", "Time between measurements", P),
    *per_input("HighLeak", 0x10, 2, "numeric", "Upper threshold", P, lsb="60;61;65;66"),
    *per_input("HighLeakPeriod", 0x14, 1, "numeric", "Upper threshold time", P),
    *per_input("LowLeak", 0x18, 1, "numeric", "Lower threshold", P),
    *per_input("LowLeakPeriod", 0x1C, 1, "numeric", "Lower threshold time", P),
    field("AlarmConfiguration", "20", 1, "bits", "Alarm configuration", P, default="00", bits=[
        bit(0, 1, pulse=("AlarmWireCutAndReedFault", "boolean", "Cut wire and reed fault alarm")),
        bit(1, 1, pulse=("AlarmBatteryLife", "boolean", "Battery life alarm")),
        bit(2, 1, pulse=("AlarmLowleak", "boolean", "Residual leak alarm")),
        bit(3, 1, pulse=("AlarmHighleak", "boolean", "Extreme leak alarm")),
        bit(4, 1, pulse=("AlarmReverseLeak", "boolean", "Backflow alarm")),
    ]),
    field("AlarmsHops", "21", 1, "numeric", "No. repeaters", P),
    field("DestinationForHops", "22", 6, "address", "Target", P),
    field("FirstHop", "23", 6, "address", "Repeater#1", P),
    field("SecondHop", "24", 6, "address", "Repeater#2", P),
    field("ThirdHop", "25", 6, "address", "Repeater#3", P),
    field("TimeAffectation", "26", 1, "bits", "Time assignment", P, default="00", bits=[
        bit(0, 2, pulse=("TimeSlotActivation", "enumeration", "Time slot activation", "TimeSlotActivations")),
        bit(2, 3, pulse=("TimeSlotDuration", "enumeration", "Time slot duration", "TimeSlotDurations")),
        bit(5, 3, pulse=("TimeSlotGranularity", "enumeration", "Time slot granularity", "TimeSlotGranularities")),
    ]),
    field("BatteryLifeCounter", "30", 2, "numeric", "Battery life counter", P),
    field("DeadBatteryDate", "31", 7, "date", "End of battery life date", P),
    *per_input("Value", 0x40, 1, "numeric", "Pulse weight", P),
    *per_input("Unit", 0x44, 1, "numeric", "Unit", P),
    field("DayOfWeekOrMonth", "61", 1, "numeric", "Day of week or month", P),
    field("TimeOfDatalogIf1PerMonthOrWeek", "62", 1, "numeric", "Hour of the weekly or monthly record", P),
    field("DatalogNbRecords", "63", 2, "numeric", "Number of records", P),
    field("Coef", "68", 1, "numeric", "Coefficient", P),
    field("Unit", "69", 1, "enumeration", "Unit", P, enum="SamplingUnits"),
    field("DatalogStart", "6A", 1, "numeric", "Data log start hour", P),
    field("DatalogStartMinute", "6B", 1, "numeric", "Data log start minute", P),
    field("LastLoggedIndexDate", "6C", 7, "date", "Last logged index date", P),
    field("LastLoggedExtendedIndexDate", "6D", 7, "date", "Last logged extended index date", P),
    field("BackflowSensorsType", "80", 1, "numeric", "Back-flow sensors type", P),
    field("MonthlyFlagsOnReverseFlowA", None, 2, "raw", "Monthly back-flow flags A", P),
    field("MonthlyFlagsOnReverseFlowB", None, 2, "raw", "Monthly back-flow flags B", P),
    field("BackflowEventCount", None, 1, "numeric", "Number of back-flow events", P),
    field("BackflowInput", None, 1, "enumeration", "Back-flow input", P, enum="Inputs"),
    field("BackflowConsumptionRate", None, 2, "numeric", "Back-flow flowrate", P),
    field("StartBackflowEventDate", None, 7, "raw", "Back-flow date", P),
    field("EndBackflowEventDate", None, 7, "raw", "Date of end of back-flow", P),
    field("BackflowDetectionPeriod", None, 2, "numeric", "Detection duration", P),
    field("BackflowDurationPeriod", None, 2, "numeric", "Back-flow duration", P),
    field("IndexValue", None, 4, "numeric", "Index value", P),
    field("DatalogEntry", None, 4, "numeric", "Logged value", P),
    field("LeakEventEntry", None, 10, "bits", "Leak event", P, bits=[
        bit(0, 56, pulse=("LeakDate", "raw", "Leak date")),
        bit(56, 16, pulse=("ConsumptionRate", "numeric", "Consumption rate")),
        bit(72, 1, pulse=("EventType", "enumeration", "Event type", "EventTypes")),
        bit(73, 1, pulse=("LeakType", "enumeration", "Leak type", "LeakTypes")),
        bit(78, 2, pulse=("EventPortName", "enumeration", "Input", "Inputs")),
    ]),
    field("LeakEventTable", None, 50, "array", "Leak events", P, item="LeakEventEntry"),
    *sync_fields(P),
    field("Index", None, 4, "numeric", "Index", P, used="sensor"),
    field("IndexTable", None, 4, "array", "Index", P, used="sensor", item="IndexValue"),
    field("EndMonthIndexTable", None, 4, "array", "Index at end of month", P, used="sensor", item="IndexValue"),
    field("DatalogTable", None, 16, "array", "Data log", P, used="sensor", item="DatalogEntry"),
    field("XDatalogTable", None, 16, "array", "Extended data log", P, used="sensor", item="DatalogEntry"),
]

OLD_FIELDS = [
    field("OperationMode", "01", 1, "bits", "Operation mode", OLD, default="00", bits=[
        bit(0, 2, old=("NbCounters", "numeric", "No. devices")),
        bit(2, 2, old=("DatalogMode", "enumeration", "Data logging mode", "DatalogModes")),
        bit(4, 1, old=("WireCutDetect", "boolean", "Wire cut detection")),
        bit(5, 1, old=("LowLeakDetect", "boolean", "Residual leak detection")),
        bit(6, 1, old=("HighLeakDetect", "boolean", "Extreme leak detection")),
        bit(7, 1, old=("ReedFaultDetect", "boolean", "Reed detection")),
    ]),
    field("Status", "02", 1, "bits", "Application status", OLD, default="00", bits=[
        bit(0, 1, old=("BatteryLife", "boolean", "Battery life")),
        bit(1, 1, old=("WireCutA", "boolean", "Wire cut A")),
        bit(2, 1, old=("WireCutB", "boolean", "Wire cut B")),
        bit(3, 1, old=("LowLeak", "boolean", "Residual leak")),
        bit(4, 1, old=("HighLeak", "boolean", "Extreme leak")),
        bit(5, 1, old=("ReedFaultAORWireCutC", "boolean", "Reed fault A or wire-cut C")),
        bit(6, 1, old=("ReedFaultBORWireCutD", "boolean", "Reed fault B or wire-cut D")),
        bit(7, 1, old=("ReverseLeak", "boolean", "Backflow")),
    ]),
    field("Date", "03", 7, "date", "Date", OLD),
    *per_input("HighLeak", 0x10, 2, "numeric", "Upper threshold", OLD),
    *per_input("HighLeakPeriod", 0x14, 1, "numeric", "Upper threshold time", OLD),
    *per_input("LowLeak", 0x18, 1, "numeric", "Lower threshold", OLD),
    *per_input("LowLeakPeriod", 0x1C, 1, "numeric", "Lower threshold time", OLD),
    field("AlarmConfiguration", "20", 1, "bits", "Alarm configuration", OLD, default="00", bits=[
        bit(0, 1, old=("AlarmWireCutAndReedFault", "boolean", "Cut wire and reed fault alarm")),
        bit(1, 1, old=("AlarmBatteryLife", "boolean", "Battery life alarm")),
        bit(2, 1, old=("AlarmLowleak", "boolean", "Residual leak alarm")),
        bit(3, 1, old=("AlarmHighleak", "boolean", "Extreme leak alarm")),
        bit(4, 1, old=("AlarmReverseLeak", "boolean", "Backflow alarm")),
    ]),
    field("AlarmsHops", "21", 1, "numeric", "No. repeaters", OLD),
    field("DestinationForHops", "22", 6, "address", "Target", OLD),
    field("FirstHop", "23", 6, "address", "Repeater#1", OLD),
    field("SecondHop", "24", 6, "address", "Repeater#2", OLD),
    field("ThirdHop", "25", 6, "address", "Repeater#3", OLD),
    field("BatteryLifeCounter", "30", 2, "numeric", "Battery life counter", OLD),
    field("DeadBatteryDate", "31", 7, "date", "End of battery life date", OLD),
    *per_input("Value", 0x40, 1, "numeric", "Pulse weight", OLD),
    *per_input("Unit", 0x44, 1, "numeric", "Unit", OLD),
    field("PulseWeigth", "48", 1, "numeric", "Pulse weight", OLD),
    field("DayOfWeekOrMonth", "61", 1, "numeric", "Day of week or month", OLD),
    field("TimeOfDatalogIf1PerMonthOrWeek", "62", 1, "numeric", "Hour of the weekly or monthly record", OLD),
    field("Coef", "64", 1, "numeric", "Coefficient", OLD),
    field("Unit", "65", 1, "enumeration", "Unit", OLD, enum="SamplingUnits"),
    field("LeakEvent", None, 10, "raw", "Leak event", OLD),
    field("LeakEventTable", None, 50, "array", "Leak events", OLD, item="LeakEvent"),
    field("Index", None, 4, "numeric", "Index", OLD, used="sensor"),
]


# --- Commands -------------------------------------------------------------
#
# A command: id, prefix, receive content ("params": offsets; "args": list of
# ("arg", ID, size) or ("param", ID)), mask default, time-out.

def params(ident, prefix, offsets, timeout=None):
    return dict(id=ident, prefix=prefix, params=offsets, timeout=timeout)


def command(ident, prefix, args=(), mask=None, timeout=None):
    return dict(id=ident, prefix=prefix, args=list(args), mask=mask, timeout=timeout)


def arg(ident, size):
    return ("arg", ident, size)


def offsets(first, count):
    return ["%02X" % (first + i) for i in range(count)]


GET, SET = "11", "12"

SYNC_COMMANDS = [
    command("GetSynchronizationStatus", "3000"),
    command("SetRepeaterInitialization", "3001", [arg("RepeaterMode", 1)], timeout="20000"),
    command("SetSDPInitialization", "3002", [arg("SDPCommand", 1), arg("PDUIDinit", 1), arg("TransID", 1),
                                             arg("ParamLength", 1), arg("InitialLevel", 1), arg("FMinRSSI", 1),
                                             arg("FMaxTry", 1), arg("FRSSIStep", 1), arg("UMinRSSI", 1),
                                             arg("UMaxTry", 1), arg("URSSIStep", 1), arg("MaxNbRep", 1),
                                             arg("MaxNbSlave", 1), arg("CheckAlivePeriod", 2),
                                             arg("ClassOfDevice", 9)], timeout="20000"),
    command("SetSDPConnectionSlaveToNetwork", "3003", [arg("TargetFriendlyName", 8), arg("MaxNbSlave", 1)],
            timeout="45000"),
    command("SetSlaveToMasterConnection", "3004", [arg("TargetMasterAddress", 6), arg("MinRSSISlaveToMaster", 1),
                                                   arg("MinRSSIMasterToSlave", 1)], timeout="45000"),
    command("SetForcedSlaveToMasterConnection", "3005", [arg("TargetMasterAddress", 6)], timeout="45000"),
    command("SetMasterToSlaveConnection", "3006", [arg("TargetSlaveAddress", 6), arg("MinRSSIMasterToSlave", 1),
                                                   arg("MinRSSISlaveToMaster", 1)], timeout="45000"),
    command("SetForcedMasterToSlaveConnection", "3007", [arg("TargetSlaveAddress", 6)], timeout="45000"),
    command("Desynchronize", "3008"),
    command("RecursiveDesynchronize", "3009", timeout="45000"),
    command("SlaveRecovery", "300A", [arg("TargetMasterAddress", 6)], timeout="45000"),
    command("GlobalSlaveRecovery", "300B", timeout="45000"),
    command("ReplaceRepeater", "300C", [arg("TargetMasterAddress", 6), arg("TargetSlaveAddress", 6)],
            timeout="45000"),
    command("ForceReplacementSlaveToMaster", "300D", [arg("TargetMasterAddress", 6)], timeout="45000"),
    command("SetSyncDate", "31", [arg("SyncDate", 6)]),
    command("ZentorSynchronize", "32", timeout="default"),
]

LEAKS_AB = ["10", "11", "14", "15", "18", "19", "1C", "1D"]
LEAKS_CD = ["12", "13", "16", "17", "1A", "1B", "1E", "1F"]

KEPL_COMMANDS = [
    params("GetProfile", GET, ["E7", "01"]),
    params("GetOperationMode", GET, ["01"]),
    params("SetOperationMode", SET, ["01"]),
    params("GetStatus", GET, ["02"]),
    params("SetStatus", SET, ["02"]),
    params("GetDate", GET, ["03"]),
    params("SetDate", SET, ["03"]),
    params("GetPulseWeight", GET, ["40", "41", "44", "45"]),
    params("GetFourInputsPulseWeight", GET, offsets(0x40, 8)),
    params("SetPulseWeight", SET, ["40", "41", "44", "45"]),
    params("SetFourInputsPulseWeight", SET, offsets(0x40, 8)),
    params("GetEncoderUnits", GET, ["40", "41", "44", "45"]),
    params("SetEncoderUnits", SET, ["40", "41", "44", "45"]),
    params("GetEncoderInfo", GET, ["54", "55", "56", "58"]),
    params("GetPulseModel", GET, offsets(0x50, 4)),
    params("GetTwoInputsLeaks", GET, LEAKS_AB),
    params("GetFourInputsLeaks", GET, LEAKS_CD),
    params("SetTwoInputsLeaks", SET, LEAKS_AB),
    params("SetFourInputsLeaks", SET, LEAKS_CD),
    params("GetAlarmConfiguration", GET, offsets(0x20, 6)),
    params("SetAlarmConfiguration", SET, offsets(0x20, 6)),
    params("GetBatteryLifeCounter", GET, ["30"]),
    params("GetBatteryLifeDate", GET, ["31"]),
    params("GetBatteryLifeParams", GET, ["30", "31"]),
    params("GetDataLogParameters", GET, ["60", "61", "62", "63"]),
    params("SetDataLogParameters", SET, ["60", "61", "62"]),
    params("GetSamplingPeriod", GET, ["64", "65", "66"]),
    params("SetSamplingPeriod", SET, ["64", "65", "66"]),
    params("GetTOUBucketsConfigurationParameter", GET, ["01"] + offsets(0x70, 7)),
    params("SetTOUBucketsConfigurationParameter", SET, ["01"] + offsets(0x70, 7)),
    command("GetIndex", "20"),
    command("SetIndex", "22", [("param", "Index")], mask="00"),
    command("GetDatalog", "07", [arg("InputMask", 1), arg("DatalogWindow", 2), arg("DatalogStart", 2)]),
    command("GetTOUBuckets", "29"),
] + SYNC_COMMANDS

DATALOG_PERIOD = ["68", "69", "6A", "6B"]
DATALOG_WEEK = ["61", "62"]

NBX2_COMMANDS = [
    params("GetProfile", GET, ["E7", "01"]),
    params("GetOperationMode", GET, ["01", "E7"]),
    params("SetOperationMode", SET, ["01"]),
    params("GetStatus", GET, ["02"]),
    params("SetStatus", SET, ["02"]),
    params("GetDate", GET, ["03"]),
    params("SetDate", SET, ["03"]),
    params("GetPulseWeight", GET, ["40", "41", "44", "45"]),
    params("GetFourInputsPulseWeight", GET, offsets(0x40, 8)),
    params("SetPulseWeight", SET, ["40", "41", "44", "45"]),
    params("SetFourInputsPulseWeight", SET, offsets(0x40, 8)),
    params("GetFourInputsLowLeak", GET, ["0F"] + offsets(0x18, 8)),
    params("SetFourInputsLowLeak", SET, ["0F"] + offsets(0x18, 8)),
    params("GetFourInputsHighLeak", GET, ["0F"] + offsets(0x10, 8)),
    params("SetFourInputsHighLeak", SET, ["0F"] + offsets(0x10, 8)),
    params("GetAlarmConfiguration", GET, offsets(0x20, 6)),
    params("SetAlarmConfiguration", SET, offsets(0x20, 6)),
    params("GetBatteryLifeParams", GET, ["30", "31"]),
    params("GetTimeAffectation", GET, ["26"]),
    params("SetTimeAffectation", SET, ["26"]),
    params("GetDatalogPeriod", GET, DATALOG_PERIOD + DATALOG_WEEK + ["63"]),
    params("SetDatalogPeriod", SET, DATALOG_PERIOD),
    params("GetWeeklyDatalog", GET, DATALOG_PERIOD + DATALOG_WEEK),
    params("SetWeeklyDatalog", SET, DATALOG_WEEK),
    params("GetMonthlyDatalog", GET, DATALOG_PERIOD + DATALOG_WEEK),
    params("SetMonthlyDatalog", SET, DATALOG_WEEK),
    params("GetReverseLeakParams", GET, ["80", "02", "01"]),
    command("GetIndex", "20"),
    command("GetGlobalIndex", "21"),
    command("SetIndex", "22", [("param", "Index")], mask="00"),
    command("GetDatalogAB", "23", timeout="30000"),
    command("GetDatalogCD", "24", timeout="30000"),
    command("GetExtendedIndex", "25", timeout="30000"),
    command("GetLeakEvents", "26"),
    command("GetReverseLeakByEvents", "27", timeout="30000"),
    command("GetReverseLeakByMonthlyFlag", "28"),
] + SYNC_COMMANDS

OLD_COMMANDS = [
    params("GetOperationMode", GET, ["01"]),
    params("SetOperationMode", SET, ["01"]),
    params("GetStatus", GET, ["02"]),
    params("SetStatus", SET, ["02"]),
    params("GetDate", GET, ["03"]),
    params("SetDate", SET, ["03"]),
    params("GetPulseWeight", GET, ["40", "41", "44", "45", "48"]),
    params("GetFourInputsPulseWeight", GET, offsets(0x40, 9)),
    params("SetPulseWeight", SET, ["40", "41", "44", "45"]),
    params("SetFourInputsPulseWeight", SET, offsets(0x40, 8)),
    params("GetLowLeak", GET, ["18", "19", "1C", "1D"]),
    params("GetHighLeak", GET, ["10", "11", "14", "15"]),
    params("GetFourInputsLowLeak", GET, offsets(0x18, 8)),
    params("GetFourInputsHighLeak", GET, offsets(0x10, 8)),
    params("SetLowLeak", SET, ["18", "19", "1C", "1D"]),
    params("SetHighLeak", SET, ["10", "11", "14", "15"]),
    params("SetFourInputsLowLeak", SET, offsets(0x18, 8)),
    params("SetFourInputsHighLeak", SET, offsets(0x10, 8)),
    params("GetAlarmConfiguration", GET, offsets(0x20, 6)),
    params("SetAlarmConfiguration", SET, offsets(0x20, 6)),
    params("GetBatteryLifeCounter", GET, ["30"]),
    params("GetBatteryLifeDate", GET, ["31"]),
    params("GetDatalogPeriod", GET, ["64", "65"]),
    params("SetDatalogPeriod", SET, ["64", "65"]),
    params("GetWeeklyDatalog", GET, ["61", "62"]),
    params("SetWeeklyDatalog", SET, ["61", "62"]),
    params("GetMonthlyDatalog", GET, ["61", "62"]),
    params("SetMonthlyDatalog", SET, ["61", "62"]),
    command("GetIndex", "20"),
    command("GetGlobalIndex", "21"),
    command("SetIndex", "22", [("param", "Index")], mask="00"),
    command("GetLevelOverflow", "26"),
]


# --- Responses ------------------------------------------------------------
#
# A response: command key, type, ack, children as (element, attributes,
# children) triples.

def el(name, children=(), **attributes):
    return (name, attributes, list(children))


PARAM_RESPONSES = [
    ("11", "get", "91", [el("values", ReadSize="1")]),
    ("12", "set", "92", [el("statuses", ReadSize="1", ok="00"), el("Status", ok="00", err="01")]),
]

SYNC_RESPONSES = [
    ("3000", "get", "B000", [el("rByte", id="StatusSynchronization")]),
    ("3001", "get", "B001", [el("rByte", id="StatusSynchronization")]),
    ("3002", "get", "B002", [el("rByte", id="StatusSynchronization"),
                             el("Value", id="ErrorDescription", ReadSize="1")]),
    ("3003", "get", "B003", [el("rByte", id="StatusSynchronizationSDP")]),
    ("3004", "get", "B004", [el("rByte", id="StatusSynchronization"), el("rByte", id="RealRSSISlaveToMaster"),
                             el("rByte", id="RealRSSIMasterToSlave")]),
    ("3005", "get", "B005", [el("rByte", id="StatusSynchronization")]),
    ("3006", "get", "B006", [el("rByte", id="StatusSynchronization"), el("rByte", id="RealRSSISlaveToMaster"),
                             el("rByte", id="RealRSSIMasterToSlave")]),
    ("3007", "get", "B007", [el("rByte", id="StatusSynchronization")]),
    ("3008", "get", "B008", [el("rByte", id="StatusSynchronization")]),
    ("3009", "get", "B009", [el("rByte", id="StatusSynchronization")]),
    ("300A", "get", "B00A", [el("rByte", id="StatusSynchronization")]),
    ("300B", "get", "B00B", [el("rByte", id="StatusSynchronization")]),
    ("300C", "get", "B00C", [el("rByte", id="StatusSynchronization")]),
    ("300D", "get", "B00D", [el("rByte", id="StatusSynchronization")]),
    ("31", "get", "B1", [el("Status", ok="00", err="01")]),
    ("32", "get", "B2", [el("rByte", id="StatusSynchronization")]),
]

INDEX_SET = ("22", "set", "A2", [el("Status", ok="00", err="01")])

KEPL_RESPONSES = PARAM_RESPONSES + [
    ("20", "get", "A0", [el("rStruct", defID="IndexRecord")]),
    INDEX_SET,
    ("07", "get", "87", [el("rByte", id="DatalogInputKind"), el("rByte", id="DatalogHeader"),
                         el("rByte", id="LastLoggedIndexDate"), el("rByte", id="DatalogBlockCount")]),
    ("29", "get", "A9", [el("rByte", id="OperationMode"), el("rByte", id="BucketsIndex", size="6"),
                         el("rByte", id="BucketsTotalizer", size="6")]),
] + SYNC_RESPONSES

KEPL_STRUCTURES = [("IndexRecord", [el("rByte", id="OperationMode"), el("rByte", id="Index")])]

NBX2_RESPONSES = PARAM_RESPONSES + [
    ("20", "get", "A0", [el("rByte", id="OperationMode"), el("rByte", id="Index", count="1;2")]),
    ("21", "get", "A1", [el("rByte", id="OperationMode"), el("rByte", id="Index")]),
    INDEX_SET,
    ("23", "get", "A3", [el("rByte", id="DatalogTable", offset="0", count="1;2", size="4")]),
    ("24", "get", "A4", [el("rByte", id="DatalogTable", offset="2", count="1;1;1;2", size="4")]),
    ("25", "get", "A5", [el("rByte", id="IndexTable", size="1"), el("rByte", id="EndMonthIndexTable", size="1"),
                         el("rByte", id="DatalogTable", size="4"), el("rByte", id="LastLoggedExtendedIndexDate")]),
    ("26", "get", "A6", [el("rByte", id="LeakEventTable", size="5")]),
    ("27", "get", "A7", [el("rByte", id="BackflowEventCount"),
                         el("rStruct", [el("rByte", id="BackflowInput"), el("rByte", id="BackflowConsumptionRate"),
                                        el("rByte", id="StartBackflowEventDate"),
                                        el("rByte", id="EndBackflowEventDate"),
                                        el("rByte", id="BackflowDetectionPeriod"),
                                        el("rByte", id="BackflowDurationPeriod")], countId="BackflowEventCount")]),
    ("28", "get", "A8", [el("rByte", id="MonthlyFlagsOnReverseFlowA"), el("rByte", id="MonthlyFlagsOnReverseFlowB")]),
] + SYNC_RESPONSES

OLD_RESPONSES = PARAM_RESPONSES + [
    ("20", "get", "A0", [el("rByte", id="OperationMode"), el("rByte", id="Index", count="1;2")]),
    ("21", "get", "A1", [el("rByte", id="OperationMode"), el("rByte", id="Index")]),
    INDEX_SET,
    ("26", "get", "A6", [el("rByte", id="LeakEventTable", size="5")]),
]


# --- Writing ----------------------------------------------------------------

TYPE_NAMES = {"bits": None, "address": "address", "status": "status", "raw": "raw"}


def attrs(pairs):
    return "".join(" %s=%s" % (name, quoteattr(str(value))) for name, value in pairs if value is not None)


def access(profiles):
    return [("access" + p.capitalize(), "1") for p in profiles]


def write_field(out, f, indent):
    pad = " " * indent
    used = f.get("used", "module")
    pairs = [("id", f["id"])] + access(f["profiles"]) + [("usedBy", used)]
    if f["kind"] != "bits":
        pairs.append(("field", f["kind"]))
    pairs += [("size", f["size"]), ("des", des(f["text"])), ("param", f["offset"]), ("default", f.get("default")),
              ("use", f.get("enum")), ("Lsb", f.get("lsb")), ("fieldItem", f.get("item"))]
    if f["kind"] != "bits":
        out.append("%s<byte%s/>" % (pad, attrs(pairs)))
        return
    out.append("%s<byte%s>" % (pad, attrs(pairs)))
    for offset, size, profiles in f["bits"]:
        out.append("%s  <bit%s>" % (pad, attrs([("offset", offset), ("size", size)])))
        out.append("%s    <compatibility>" % pad)
        for profile, sub in profiles.items():
            ident, kind, text = sub[0], sub[1], sub[2]
            enum = sub[3] if len(sub) > 3 else None
            out.append("%s      <%s%s/>" % (pad, profile, attrs([("id", ident), ("field", kind), ("des", des(text)),
                                                                  ("use", enum)])))
        out.append("%s    </compatibility>" % pad)
        out.append("%s  </bit>" % pad)
    out.append("%s</byte>" % pad)


def write_element(out, element, indent):
    name, attributes, children = element
    pad = " " * indent
    if not children:
        out.append("%s<%s%s/>" % (pad, name, attrs(attributes.items())))
        return
    out.append("%s<%s%s>" % (pad, name, attrs(attributes.items())))
    for child in children:
        write_element(out, child, indent + 2)
    out.append("%s</%s>" % (pad, name))


def write_command(out, c):
    timeout = c.get("timeout")
    out.append("    <command%s>" % attrs([("id", c["id"]), ("timeOut", timeout)]))
    if "params" in c:
        out.append("      <receive%s>" % attrs([("prefix", c["prefix"])]))
        out.append("        <params>")
        for offset in c["params"]:
            out.append("          <param%s/>" % attrs([("offset", offset)]))
        out.append("        </params>")
        out.append("      </receive>")
    elif c["args"]:
        out.append("      <receive%s>" % attrs([("prefix", c["prefix"])]))
        out.append("        <args%s>" % attrs([("DefautMaskValue", c.get("mask"))]))
        for entry in c["args"]:
            if entry[0] == "arg":
                out.append("          <arg%s/>" % attrs([("ID", entry[1]), ("size", entry[2])]))
            else:
                out.append("          <param%s/>" % attrs([("ID", entry[1])]))
        out.append("        </args>")
        out.append("      </receive>")
    else:
        out.append("      <receive%s/>" % attrs([("prefix", c["prefix"])]))
    out.append("    </command>")


def used_texts(fields, enumerations):
    ids = set()
    for f in fields:
        ids.add(int(des(f["text"])))
        for _, _, profiles in f.get("bits", []):
            for sub in profiles.values():
                ids.add(int(des(sub[2])))
    for values in enumerations.values():
        for _, text, is_fixed in values:
            if not is_fixed:
                ids.add(int(text))
    return sorted(ids)


def write_file(name, title, fields, enumerations, commands, responses, structures=()):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- %s. Written by make_frames.py: edit the tables there. -->" % title,
           "<rivlo>"]
    out.append("  <properties>")
    for c in commands:
        write_command(out, c)
    out.append("  </properties>")
    out.append("  <responses>")
    for key, kind, ack, children in responses:
        write_element(out, ("response", {"command": key, "type": kind, "ack": ack}, children), 4)
    out.append("  </responses>")
    out.append("  <structures>")
    for ident, children in structures:
        write_element(out, ("structure", {"id": ident}, children), 4)
    out.append("  </structures>")
    out.append("  <fields>")
    for f in fields:
        write_field(out, f, 4)
    out.append("  </fields>")
    out.append("  <enumerations>")
    for ident, values in enumerations.items():
        out.append("    <enumeration%s>" % attrs([("id", ident)]))
        for value, text, is_fixed in values:
            out.append("      <item%s/>" % attrs([("value", value), ("des", text), ("fixdes", "1" if is_fixed else None)]))
        out.append("    </enumeration>")
    out.append("  </enumerations>")
    out.append("  <Languages>")
    wanted = used_texts(fields, enumerations)
    by_id = {ident: (english, french) for ident, english, french in TEXTS}
    for language, column in (("English", 0), ("French", 1)):
        out.append("    <%s>" % language)
        for ident in wanted:
            out.append("      <des%s/>" % attrs([("id", ident), ("value", by_id[ident][column])]))
        out.append("    </%s>" % language)
    out.append("  </Languages>")
    out.append("</rivlo>")
    with open(os.path.join(HERE, name), "w", encoding="utf-8", newline="\n") as handle:
        handle.write("\n".join(out) + "\n")


def main():
    write_file("rivloKEPL.xml", "Frame description of the KEPL edition (device types 80, 81, 86)", KEPL_FIELDS,
               KEPL_ENUMERATIONS, KEPL_COMMANDS, KEPL_RESPONSES, KEPL_STRUCTURES)
    write_file("rivloNBX2.xml", "Frame description of the NBX2 edition (device types 96, 97, 101, 102)",
               NBX2_FIELDS, NBX2_ENUMERATIONS, NBX2_COMMANDS, NBX2_RESPONSES)
    write_file("rivlo.xml", "Frame description of the other pulse-meter modules", OLD_FIELDS, OLD_ENUMERATIONS,
               OLD_COMMANDS, OLD_RESPONSES)
    return 0


if __name__ == "__main__":
    sys.exit(main())
