/*
 * Builds a camera in memory: a node map filled with categories and features, and a device object
 * that exposes it. The constructor adds the nodes category by category and then computes the
 * values that depend on several of them. After that the write actions attached to single features
 * keep the map consistent, calling the helpers at the top to adjust limits, values and access
 * modes of related features. All state lives in the node map, so the helpers read what they need
 * from it by name, and a renamed node must be renamed in them too.
 */
#include "SimulatedCamera.h"

#include <cmath>
#include <initializer_list>

using namespace GenApi;

namespace
{
// Repeats the vendor, model and serial number that AddDeviceControl sets as features, so a change
// belongs in both places.
const char kFriendlyName[] = "Tesmar TC-1280 (SN 20261227)";

const int64_t kSensorWidth = 1280;
const int64_t kSensorHeight = 1024;
const int64_t kWidthStep = 16;
const int64_t kHeightStep = 2;
const int64_t kMinimumWidth = 64;
const int64_t kMinimumHeight = 32;
// A region of interest in the middle of the sensor, so that size and offset both have room to move.
const int64_t kStartWidth = 1024;
// With the offset of 128 the image ends at 896 of 1024 rows and at 1152 of 1280 columns, which
// leaves 128 free on every side.
const int64_t kStartHeight = 768;
const int64_t kStartOffsetX = 128;
const int64_t kStartOffsetY = 128;
// At binning 4 the sensor still measures 320 by 256, above the minimum size of 64 by 32, so
// FitAxis can always find a valid size.
const int64_t kMaximumBinning = 4;

// Pixel format codes of the usual pixel format naming.
const int64_t kMono8 = 0x01080001;
const int64_t kMono10 = 0x01100003;
const int64_t kMono12 = 0x01100005;
const int64_t kRGB8 = 0x02180014;

// Entry values of different enumerations, so equal numbers such as kOn and kAutoOnce do not clash.
// The entries and the write actions share these constants and must agree.
const int64_t kOff = 0;
const int64_t kOn = 1;
const int64_t kAutoOnce = 1;
const int64_t kAutoContinuous = 2;
const int64_t kMultiFrame = 2;
const int64_t kStartFrameCount = 10;

// Exposure times in microseconds; the float and its raw integer share the range.
const int64_t kMinimumExposureTime = 20;
const int64_t kMaximumExposureTime = 1000000;
const int64_t kStartExposureTime = 10000;
const double kOnceExposureTime = 8000.0;  // what a one-time adjustment settles on
const double kOnceGain = 6.0;             // dB

// SetAcquiring makes each of these writable again when the acquisition stops, so a feature that is
// read-only by nature, such as ReverseY, must not be listed.
const char* const kImageFormatLockedByAcquisition[] = {"Width",   "Height",           "OffsetX",         "OffsetY",
                                                       "PixelFormat", "BinningHorizontal", "BinningVertical"};

int64_t BytesPerPixel(int64_t pixelFormat)
{
    // Mono 8 takes one byte and RGB 8 three; anything else counts as two, which covers Mono 10 and
    // Mono 12 with each pixel in 16 bits.
    if (pixelFormat == kMono8)
        return 1;
    return pixelFormat == kRGB8 ? 3 : 2;
}

// The largest value on the increment grid that does not pass the limit.
int64_t AlignDown(int64_t limit, int64_t minimum, int64_t increment)
{
    // The integer division drops the part step. A limit of 426 with minimum 64 and increment 16
    // gives 362 / 16 = 22 steps, so 64 + 352 = 416. The limit should not lie below the minimum,
    // and the increment must not be zero.
    return minimum + (limit - minimum) / increment * increment;
}

// One axis of the image inside the binned sensor: the size and then the offset shrink to fit, and each limits
// the other.
void FitAxis(CMemoryNodeMap& map, const char* size, const char* offset, int64_t binnedSensor, int64_t minimumSize,
             int64_t step)
{
    // At horizontal binning 3 the sensor has 1280 / 3 = 426 columns, so a width of 1024 shrinks to
    // 416. A size that fits is left alone, which means that nothing grows back when the binning is
    // lowered again.
    if (map.GetInteger(size) > binnedSensor)
        map.SetInteger(size, AlignDown(binnedSensor, minimumSize, step));
    // Read again after the possible shrink, because the room for the offset depends on the new
    // size. With 416 of 426 columns used, 10 are left, and an offset of 128 drops to 0 on the grid
    // of 16.
    const int64_t sizeValue = map.GetInteger(size);
    if (map.GetInteger(offset) > binnedSensor - sizeValue)
        map.SetInteger(offset, AlignDown(binnedSensor - sizeValue, 0, step));
    // Both maxima come from the final values, so raising either one to its maximum still keeps the
    // image inside the sensor. In the example the offset may reach 10 and the size 426; the
    // increments narrow that further.
    map.SetIntegerMax(offset, binnedSensor - sizeValue);
    map.SetIntegerMax(size, binnedSensor - map.GetInteger(offset));
}

// Binning, size and offset limit each other; size and pixel format give the payload.
void UpdateImageGeometry(CMemoryNodeMap& map)
{
    // The binning nodes have a minimum of 1, which keeps these divisions from dividing by zero.
    FitAxis(map, "Width", "OffsetX", kSensorWidth / map.GetInteger("BinningHorizontal"), kMinimumWidth, kWidthStep);
    FitAxis(map, "Height", "OffsetY", kSensorHeight / map.GetInteger("BinningVertical"), kMinimumHeight, kHeightStep);
    // Comes after both axes are fitted, since it uses their final sizes. At the start it gives
    // 1024 * 768 * 1 = 786432 bytes; Mono 10 doubles that.
    map.SetInteger("PayloadSize", map.GetInteger("Width") * map.GetInteger("Height") *
                                      BytesPerPixel(map.GetEnumeration("PixelFormat")));
}

void SetAccess(CMemoryNodeMap& map, std::initializer_list<const char*> names, EAccessMode mode)
{
    for (const char* name : names)
        map.SetAccessMode(name, mode);
}

// Continuous locks the controlled features; Once sets them and falls back to Off, as a camera does.
void ApplyAutoMode(CMemoryNodeMap& map, const char* autoName, std::initializer_list<const char*> controlled,
                   const CMemoryNodeMap::WriteAction& adjustOnce)
{
    // The mode is read once, before the fallback to Off. After Once it still holds kAutoOnce, so
    // the last line leaves the controlled features writable; only Continuous makes them read-only.
    const int64_t mode = map.GetEnumeration(autoName);
    if (mode == kAutoOnce)
    {
        // The adjustment goes straight to the map and may run while the features are still
        // read-only from an earlier Continuous; their access is restored below.
        adjustOnce(map);
        map.SetEnumeration(autoName, kOff);
    }
    SetAccess(map, controlled, mode == kAutoContinuous ? RO : RW);
}

void SetExposureTime(CMemoryNodeMap& map, double microseconds)
{
    // Keeps the two views of one exposure time in step, whichever was written. The float keeps its
    // fraction while the raw value is rounded, halves away from zero: 1234.5 gives 1235.
    map.SetFloat("ExposureTime", microseconds);
    map.SetInteger("ExposureTimeRaw", std::llround(microseconds));
}

// A running acquisition locks the image format; only the command that changes the state can be executed.
void SetAcquiring(CMemoryNodeMap& map, bool acquiring)
{
    map.SetBoolean("AcquisitionStatus", acquiring);
    for (const char* name : kImageFormatLockedByAcquisition)
        map.SetAccessMode(name, acquiring ? RO : RW);
    // The two commands always have opposite access. AddAcquisitionControl must give them the modes
    // of the idle state, since this function does not run before the first command.
    map.SetAccessMode("AcquisitionStart", acquiring ? RO : RW);
    map.SetAccessMode("AcquisitionStop", acquiring ? RW : RO);
}
}  // namespace

CSimulatedCamera::CSimulatedCamera() : m_Device(&m_NodeMap, kFriendlyName)
{
    // Categories refer to their features by name, so Root can list categories that are added after
    // it.
    AddRoot();
    AddDeviceControl();
    AddImageFormatControl();
    AddAcquisitionControl();
    AddAnalogControl();
    AddTriggerControl();
    // Must follow the Add calls, because it reads the image nodes by name. It replaces their wide
    // first limits with ones that fit the start values, and gives PayloadSize its first value.
    UpdateImageGeometry(m_NodeMap);
}

ICameraDevice* CSimulatedCamera::GetDevice()
{
    // The pointer leads into this object, so the camera has to outlive whoever uses the device.
    return &m_Device;
}

GenApi::CMemoryNodeMap& CSimulatedCamera::GetNodeMap()
{
    return m_NodeMap;
}

void CSimulatedCamera::AddRoot()
{
    // A new category must be listed here to be reached from Root. The order matters to the
    // snapshot mode of the sample host: its key strokes expect the device category first and the
    // acquisition category third from the end.
    m_NodeMap.AddCategory("Root")
        .DisplayName("Root")
        .ToolTip("All features of the camera.")
        .Features({"DeviceControl", "ImageFormatControl", "AcquisitionControl", "AnalogControl", "TriggerControl"});
}

void CSimulatedCamera::AddDeviceControl()
{
    m_NodeMap.AddCategory("DeviceControl")
        .DisplayName("Device Control")
        .ToolTip("Information about the device and its general settings.")
        .Features({"DeviceVendorName", "DeviceModelName", "DeviceSerialNumber", "DeviceFirmwareVersion",
                   "DeviceUserID", "DeviceTemperature", "DeviceLinkThroughputLimit", "DeviceScanType",
                   "DeviceSFNCVersionMajor", "FirmwareUpdateKey", "DeviceReset"});
    // Each chain of calls describes the node that its Add call has just created.
    m_NodeMap.AddString("DeviceVendorName").DisplayName("Vendor Name").ToolTip("Name of the manufacturer.")
        .Value("Tesmar").AccessMode(RO);
    m_NodeMap.AddString("DeviceModelName").DisplayName("Model Name").ToolTip("Model of the device.")
        .Value("TC-1280").AccessMode(RO);
    m_NodeMap.AddString("DeviceSerialNumber").DisplayName("Serial Number").ToolTip("Serial number of the device.")
        .Value("20261227").AccessMode(RO).Visibility(Expert);
    m_NodeMap.AddString("DeviceFirmwareVersion").DisplayName("Firmware Version")
        .ToolTip("Version of the firmware in the device.").Value("2.4.1").AccessMode(RO).Visibility(Expert);
    m_NodeMap.AddString("DeviceUserID").DisplayName("Device User ID")
        .ToolTip("Name that the user gave the device.").Value("Line 3 inspection");
    m_NodeMap.AddFloat("DeviceTemperature").DisplayName("Device Temperature")
        .ToolTip("Temperature of the sensor board in degrees Celsius.").Value(41.5).AccessMode(RO)
        .Visibility(Expert);
    // The range is 115 whole steps of 1000000 above the minimum, so the start value, which is also
    // the maximum, lies on the grid.
    m_NodeMap.AddInteger("DeviceLinkThroughputLimit").DisplayName("Link Throughput Limit")
        .ToolTip("Upper limit of the bandwidth the device uses on its link, in bytes per second.")
        .Min(10000000).Max(125000000).Inc(1000000).Value(125000000).Representation(Linear).Visibility(Expert);
    // Not implemented on this device, so CCameraView leaves it out although the category lists it.
    m_NodeMap.AddEnumeration("DeviceScanType").DisplayName("Device Scan Type")
        .ToolTip("Scan type of the sensor.").Entry("Areascan", 0, "Area Scan").AccessMode(NI).Visibility(Expert);
    // Invisible ranks above Guru, the highest threshold that the View menu of the sample host
    // offers.
    m_NodeMap.AddInteger("DeviceSFNCVersionMajor").DisplayName("SFNC Version Major")
        .ToolTip("Major version of the feature naming that the device follows.").Min(0).Max(255).Value(2)
        .AccessMode(RO).Visibility(Invisible);
    // Write-only, so there is no value to read back; DescribeFeature shows the name alone.
    m_NodeMap.AddInteger("FirmwareUpdateKey").DisplayName("Firmware Update Key")
        .ToolTip("Key that unlocks a firmware update.").Min(0).Max(0xFFFFFFFF).Representation(HexNumber)
        .AccessMode(WO).Visibility(Guru);
    m_NodeMap.AddCommand("DeviceReset").DisplayName("Device Reset").ToolTip("Resets the device.")
        .AccessMode(RW).Visibility(Guru);
}

void CSimulatedCamera::AddImageFormatControl()
{
    m_NodeMap.AddCategory("ImageFormatControl")
        .DisplayName("Image Format Control")
        .ToolTip("Size, position and format of the image.")
        .Features({"SensorWidth", "SensorHeight", "Width", "Height", "OffsetX", "OffsetY", "BinningHorizontal",
                   "BinningVertical", "ReverseX", "ReverseY", "PixelFormat", "PayloadSize", "TestPatternEnable"});
    // Minimum, maximum and value are the same, since the size of the sensor is fixed.
    m_NodeMap.AddInteger("SensorWidth").DisplayName("Sensor Width").ToolTip("Width of the sensor in pixels.")
        .Min(kSensorWidth).Max(kSensorWidth).Value(kSensorWidth).AccessMode(RO).Visibility(Expert);
    m_NodeMap.AddInteger("SensorHeight").DisplayName("Sensor Height").ToolTip("Height of the sensor in pixels.")
        .Min(kSensorHeight).Max(kSensorHeight).Value(kSensorHeight).AccessMode(RO).Visibility(Expert);
    // The full sensor width is only the first maximum. With an offset of 128 the constructor
    // lowers it to 1152, and later writes to size, offset or binning move it again.
    m_NodeMap.AddInteger("Width").DisplayName("Width").ToolTip("Width of the image in pixels.")
        .Min(kMinimumWidth).Max(kSensorWidth).Inc(kWidthStep).Value(kStartWidth).Representation(Linear)
        .OnWrite(UpdateImageGeometry);
    m_NodeMap.AddInteger("Height").DisplayName("Height").ToolTip("Height of the image in pixels.")
        .Min(kMinimumHeight).Max(kSensorHeight).Inc(kHeightStep).Value(kStartHeight).Representation(Linear)
        .OnWrite(UpdateImageGeometry);
    // The first maximum is likewise provisional: with a width of 1024 it becomes 1280 - 1024 =
    // 256.
    m_NodeMap.AddInteger("OffsetX").DisplayName("Offset X")
        .ToolTip("Horizontal offset of the image from the sensor's left edge.").Min(0).Max(kSensorWidth)
        .Inc(kWidthStep).Value(kStartOffsetX).Representation(Linear).Visibility(Expert)
        .OnWrite(UpdateImageGeometry);
    m_NodeMap.AddInteger("OffsetY").DisplayName("Offset Y")
        .ToolTip("Vertical offset of the image from the sensor's top edge.").Min(0).Max(kSensorHeight)
        .Inc(kHeightStep).Value(kStartOffsetY).Representation(Linear).Visibility(Expert)
        .OnWrite(UpdateImageGeometry);
    // Writing 2 leaves 640 columns, so a width of 1024 becomes 640 and the offset 0. Writing 1
    // afterwards raises the limits but keeps these values.
    m_NodeMap.AddInteger("BinningHorizontal").DisplayName("Binning Horizontal")
        .ToolTip("Number of horizontal pixels combined into one; the image shrinks to fit the binned sensor.")
        .Min(1).Max(kMaximumBinning).Value(1).Representation(Linear).Visibility(Expert)
        .OnWrite(UpdateImageGeometry);
    m_NodeMap.AddInteger("BinningVertical").DisplayName("Binning Vertical")
        .ToolTip("Number of vertical pixels combined into one; the image shrinks to fit the binned sensor.")
        .Min(1).Max(kMaximumBinning).Value(1).Representation(Linear).Visibility(Expert)
        .OnWrite(UpdateImageGeometry);
    m_NodeMap.AddBoolean("ReverseX").DisplayName("Reverse X").ToolTip("Mirrors the image horizontally.")
        .Visibility(Expert);
    m_NodeMap.AddBoolean("ReverseY").DisplayName("Reverse Y")
        .ToolTip("Mirrors the image vertically; this sensor reads out from the top only.").AccessMode(RO)
        .Visibility(Expert);
    // The format does not affect the geometry; the shared action runs here to bring the payload
    // size up to date.
    m_NodeMap.AddEnumeration("PixelFormat").DisplayName("Pixel Format").ToolTip("Format of the pixels.")
        .Entry("Mono8", kMono8, "Mono 8").Entry("Mono10", kMono10, "Mono 10").Entry("Mono12", kMono12, "Mono 12")
        .Value(kMono8).OnWrite(UpdateImageGeometry);
    // A colour format that the monochrome sensor of this model does not offer.
    m_NodeMap.AddEnumEntry("PixelFormat", "RGB8", kRGB8).DisplayName("RGB 8").AccessMode(NA);
    // The maximum is a full frame at three bytes a pixel, 3932160 bytes, the largest result
    // UpdateImageGeometry can produce. The value is read-only to users and set through the map.
    m_NodeMap.AddInteger("PayloadSize").DisplayName("Payload Size")
        .ToolTip("Number of bytes that one image takes.").Min(0).Max(kSensorWidth * kSensorHeight * 3)
        .AccessMode(RO).Visibility(Expert);
    m_NodeMap.AddBoolean("TestPatternEnable").DisplayName("Test Pattern")
        .ToolTip("Sends a grey ramp in place of the sensor's image.").Visibility(Expert);
}

void CSimulatedCamera::AddAcquisitionControl()
{
    // The sample host's snapshot also counts on the first two entries: it steps down twice from
    // the open category to select the start command.
    m_NodeMap.AddCategory("AcquisitionControl")
        .DisplayName("Acquisition Control")
        .ToolTip("Image acquisition and exposure.")
        .Features({"AcquisitionMode", "AcquisitionStart", "AcquisitionStop", "AcquisitionFrameCount",
                   "AcquisitionFrameRate", "AcquisitionStatus", "ExposureAuto", "ExposureTime", "ExposureTimeRaw"});
    m_NodeMap.AddEnumeration("AcquisitionMode").DisplayName("Acquisition Mode")
        .ToolTip("Number of images that one acquisition takes.")
        .Entry("Continuous", 0).Entry("SingleFrame", 1, "Single Frame").Entry("MultiFrame", kMultiFrame, "Multi Frame")
        .Value(0).OnWrite([](CMemoryNodeMap& map) {
            // Only multi-frame mode uses the count, so it is writable in that mode alone. The
            // count starts read-only to match the start value, Continuous.
            map.SetAccessMode("AcquisitionFrameCount", map.GetEnumeration("AcquisitionMode") == kMultiFrame ? RW : RO);
        });
    // Commands read back whether they are done, so they are readable as well as writable.
    m_NodeMap.AddCommand("AcquisitionStart").DisplayName("Acquisition Start").ToolTip("Starts the acquisition.")
        .AccessMode(RW).OnWrite([](CMemoryNodeMap& map) { SetAcquiring(map, true); });
    // Starts read-only because no acquisition is running yet; SetAcquiring swaps it with the start
    // command.
    m_NodeMap.AddCommand("AcquisitionStop").DisplayName("Acquisition Stop").ToolTip("Stops the acquisition.")
        .AccessMode(RO).OnWrite([](CMemoryNodeMap& map) { SetAcquiring(map, false); });
    m_NodeMap.AddInteger("AcquisitionFrameCount").DisplayName("Acquisition Frame Count")
        .ToolTip("Number of images taken in multi-frame mode; set it after choosing that mode.").Min(1).Max(255)
        .Value(kStartFrameCount).AccessMode(RO).Visibility(Expert);
    m_NodeMap.AddFloat("AcquisitionFrameRate").DisplayName("Acquisition Frame Rate")
        .ToolTip("Images per second.").Min(1.0).Max(120.0).Value(30.0).Visibility(Expert);
    m_NodeMap.AddBoolean("AcquisitionStatus").DisplayName("Acquisition Status")
        .ToolTip("Whether the device acquires images.").AccessMode(RO).Visibility(Expert);
    m_NodeMap.AddEnumeration("ExposureAuto").DisplayName("Exposure Auto")
        .ToolTip("Automatic adjustment of the exposure time.")
        .Entry("Off", kOff).Entry("Once", kAutoOnce).Entry("Continuous", kAutoContinuous).Value(kOff)
        .OnWrite([](CMemoryNodeMap& map) {
            // Both exposure features are locked together, because a write to either one changes
            // the other.
            ApplyAutoMode(map, "ExposureAuto", {"ExposureTime", "ExposureTimeRaw"},
                          [](CMemoryNodeMap& once) { SetExposureTime(once, kOnceExposureTime); });
        });
    // The action writes the same value back to the float and passes its rounded form to the raw
    // feature.
    m_NodeMap.AddFloat("ExposureTime").DisplayName("Exposure Time")
        .ToolTip("Exposure time in microseconds.").Min(kMinimumExposureTime).Max(kMaximumExposureTime)
        .Value(kStartExposureTime)
        .OnWrite([](CMemoryNodeMap& map) { SetExposureTime(map, map.GetFloat("ExposureTime")); });
    m_NodeMap.AddInteger("ExposureTimeRaw").DisplayName("Exposure Time (Raw)")
        .ToolTip("Exposure time in whole microseconds, on a logarithmic scale.")
        .Min(kMinimumExposureTime).Max(kMaximumExposureTime).Value(kStartExposureTime)
        .Representation(Logarithmic).Visibility(Expert)
        .OnWrite([](CMemoryNodeMap& map) {
            // A raw write replaces the float with a whole number, so a fraction set there earlier
            // is lost.
            SetExposureTime(map, static_cast<double>(map.GetInteger("ExposureTimeRaw")));
        });
}

void CSimulatedCamera::AddAnalogControl()
{
    m_NodeMap.AddCategory("AnalogControl")
        .DisplayName("Analog Control")
        .ToolTip("Gain, black level and gamma.")
        .Features({"GainAuto", "Gain", "BlackLevel", "Gamma"});
    m_NodeMap.AddEnumeration("GainAuto").DisplayName("Gain Auto").ToolTip("Automatic adjustment of the gain.")
        .Entry("Off", kOff).Entry("Once", kAutoOnce).Entry("Continuous", kAutoContinuous).Value(kOff)
        .OnWrite([](CMemoryNodeMap& map) {
            // Once sets the gain to 6 dB, returns the mode to Off and leaves Gain writable;
            // Continuous keeps the current gain and makes it read-only.
            ApplyAutoMode(map, "GainAuto", {"Gain"}, [](CMemoryNodeMap& once) { once.SetFloat("Gain", kOnceGain); });
        });
    m_NodeMap.AddFloat("Gain").DisplayName("Gain").ToolTip("Amplification of the sensor signal in dB.")
        .Min(0.0).Max(24.0).Value(0.0);
    m_NodeMap.AddFloat("BlackLevel").DisplayName("Black Level").ToolTip("Offset added to every pixel.")
        .Min(0.0).Max(64.0).Value(4.0).Visibility(Expert);
    m_NodeMap.AddFloat("Gamma").DisplayName("Gamma").ToolTip("Gamma correction of the pixel values.")
        .Min(0.25).Max(4.0).Value(1.0).Visibility(Expert);
}

void CSimulatedCamera::AddTriggerControl()
{
    m_NodeMap.AddCategory("TriggerControl")
        .DisplayName("Trigger Control")
        .ToolTip("What starts the exposure of an image.")
        .Features({"TriggerMode", "TriggerSource", "TriggerActivation", "TriggerDelay", "TriggerSoftware"});
    m_NodeMap.AddEnumeration("TriggerMode").DisplayName("Trigger Mode")
        .ToolTip("Whether a trigger starts each image.").Entry("Off", kOff).Entry("On", kOn).Value(kOff)
        .OnWrite([](CMemoryNodeMap& map) {
            // Outside trigger mode the command is not available at all, rather than read-only like
            // an idle acquisition command.
            map.SetAccessMode("TriggerSoftware", map.GetEnumeration("TriggerMode") == kOn ? RW : NA);
        });
    m_NodeMap.AddEnumeration("TriggerSource").DisplayName("Trigger Source").ToolTip("Source of the trigger.")
        .Entry("Software", 0).Entry("Line1", 1, "Line 1").Entry("Line2", 2, "Line 2").Value(0).Visibility(Expert);
    m_NodeMap.AddEnumeration("TriggerActivation").DisplayName("Trigger Activation")
        .ToolTip("Edge of the trigger signal that starts the exposure.")
        .Entry("RisingEdge", 0, "Rising Edge").Entry("FallingEdge", 1, "Falling Edge").Value(0).Visibility(Expert);
    m_NodeMap.AddFloat("TriggerDelay").DisplayName("Trigger Delay")
        .ToolTip("Delay between trigger and exposure in microseconds.").Min(0.0).Max(1000000.0).Value(0.0)
        .Visibility(Guru);
    // The access must match the start value of TriggerMode, Off, since the write action there runs
    // only once that mode is written.
    m_NodeMap.AddCommand("TriggerSoftware").DisplayName("Trigger Software")
        .ToolTip("Sends a software trigger; available in trigger mode.").AccessMode(NA);
}
