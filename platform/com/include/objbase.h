#pragma once
// The in-process component model as the system's code uses it.
#include <kernel/base.h>
#include <kernel/errors.h>

#include <com/hresult.h>
#include <com/guid.h>
#include <com/unknown.h>
#include <com/oleauto.h>
#include <com/create.h>
#include <com/object.h>
#include <com/connection.h>
#include <com/factory.h>
#include <com/running.h>
