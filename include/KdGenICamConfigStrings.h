/* Identifiers of the strings in KdGenICamConfig.dll's string table. Each names a standard camera feature, so a
   host may pass MAKEINTRESOURCEW(id) to AddFeatureFilter in place of the name. Plain #defines: the resource
   script includes this file too. */
#ifndef KD_GENICAM_CONFIG_STRINGS_H
#define KD_GENICAM_CONFIG_STRINGS_H

#define IDS_KDGC_FEATURE_WIDTH           101
#define IDS_KDGC_FEATURE_HEIGHT          102
#define IDS_KDGC_FEATURE_OFFSETX         103
#define IDS_KDGC_FEATURE_OFFSETY         104
#define IDS_KDGC_FEATURE_PIXELFORMAT     105
#define IDS_KDGC_FEATURE_EXPOSURETIME    106
#define IDS_KDGC_FEATURE_GAIN            107
#define IDS_KDGC_FEATURE_ACQUISITIONMODE 108
#define IDS_KDGC_FEATURE_TRIGGERMODE     109

#endif /* KD_GENICAM_CONFIG_STRINGS_H */
