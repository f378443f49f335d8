#pragma once

// Every GenApi interface, type and smart pointer.
#include <GenApi/GCException.h>
#include <GenApi/GCString.h>
#include <GenApi/Types.h>
#include <GenApi/PointerVector.h>
#include <GenApi/IBase.h>
#include <GenApi/INode.h>
#include <GenApi/IValue.h>
#include <GenApi/ICategory.h>
#include <GenApi/IInteger.h>
#include <GenApi/IFloat.h>
#include <GenApi/IBoolean.h>
#include <GenApi/IString.h>
#include <GenApi/ICommand.h>
#include <GenApi/IEnumeration.h>
#include <GenApi/IEnumEntry.h>
#include <GenApi/INodeMap.h>
#include <GenApi/NodeCallback.h>
#include <GenApi/MemberNodeCallback.h>
#include <GenApi/Pointer.h>
#include <GenApi/FloatPtr.h>
