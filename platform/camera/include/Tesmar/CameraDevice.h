#pragma once

// The camera SDK's device interface, its device information and the simple device.
#include <Tesmar/InfoBase.h>
#include <Tesmar/ICameraDevice.h>
#include <Tesmar/SimpleCameraDevice.h>
